#pragma once
// Which sizes of one sprite get a raster of exactly that size, and which of those are kept.
// A chicken breathes: its parts are drawn at six or seven sizes a pixel or two apart, each for a
// few frames, over and over, and five chickens of a kind share the parts at different moments of
// the breath. Keeping one exact raster per sprite rastered a chicken's eleven parts again at
// every change of size (a third of a full field's frame); keeping the few sizes in use rasters
// each once. A size gets a raster once it was drawn often in a short while, so sizes that only
// pass by (a pop-in, a tween) never do.
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine::sdl {

// Draws of one size within kSteadyFrames frames before it gets an exact raster, and the smallest
// width (window pixels) worth one: small sprites cost little either way.
inline constexpr int kSteadyDraws = 20;
inline constexpr std::int64_t kSteadyFrames = 60;
inline constexpr int kExactMinWidth = 24;
// Sizes kept per sprite, and how long one stays unseen while the sprite is drawn at others.
inline constexpr std::size_t kExactSizesKept = 8;
inline constexpr std::int64_t kExactKeepFrames = 120;

struct ExactRaster {
    int w = 0, h = 0;
    SDL_Texture* tex = nullptr;
    SDL_Texture* mirrored = nullptr;  // made once the sprite is drawn flipped at this size
    std::int64_t lastUsed = 0;
};

class ExactSizes {
  public:
    // A draw at w x h window pixels in this frame: the raster kept for that size, or null.
    ExactRaster* draw(int w, int h, std::int64_t frame);
    // The size of the draw just counted has been drawn steadily enough to be worth a raster.
    bool wantsRaster(int w, int h) const;
    // Keeps tex as the raster of w x h. Answers the rasters this pushes out (the sprite's
    // least recently drawn size beyond kExactSizesKept), which the caller destroys.
    std::vector<ExactRaster> add(int w, int h, SDL_Texture* tex, std::int64_t frame);
    // Takes out the sizes not drawn for kExactKeepFrames while the sprite was drawn at another
    // one. A sprite not drawn at all keeps its sizes (the texture budget decides on those).
    std::vector<ExactRaster> takeStale();
    std::vector<ExactRaster> takeAll();
    ExactRaster* find(const SDL_Texture* tex);
    const std::vector<ExactRaster>& rasters() const { return kept_; }
    bool empty() const { return kept_.empty(); }

  private:
    struct Candidate {
        int w = 0, h = 0, draws = 0;
        std::int64_t since = 0;
    };
    std::vector<ExactRaster> kept_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine::sdl
