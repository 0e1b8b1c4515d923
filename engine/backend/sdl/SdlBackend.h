#pragma once
// The SDL window (or an offscreen software surface), its renderer, and the events that feed the
// engine's Input. Draws each frame's draw list: sprites as textured triangles (SVGs rasterised at
// the size they are drawn, per size step), texts through SDL_ttf, clip rects for scroll views.
// The window shows the 1080 x 1920 logical screen letterboxed.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/DirtyAreas.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

struct BackendOptions {
    // A software renderer on a memory surface, no window (SDL's dummy video driver).
    bool offscreen = false;
    int width = 540;  // window (or surface) size in pixels
    int height = 960;
    std::string title;  // the app names its window
    bool vsync = true;
    std::string font;  // family or file; empty: $EGGFARM_FONT, else NanumGothic
    // The offscreen surface, too, is drawn again only where the picture changed (a window with
    // the software renderer always is).
    bool offscreenDrawsChangesOnly = false;
};

class SdlBackend : public RenderBackend {
  public:
    SdlBackend(Engine& engine, BackendOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Hands pending window and input events to the engine. False once the window was closed.
    bool pollEvents();
    // Blocks up to ms for one event (used while hidden, so a minimised game does not spin).
    bool waitEvent(int ms);
    bool hidden() const { return hidden_; }
    bool closed() const { return closed_; }
    bool focused() const { return focused_; }
    // SDL's own software renderer draws (chosen, or the GL driver would draw on the CPU).
    bool softwareRenderer() const { return software_; }
    // The display's refresh rate; 0 when it does not say.
    int displayHz() const { return displayHz_; }
    // Frames whose list matched the picture already shown, so nothing was drawn.
    std::int64_t framesSkipped() const { return framesSkipped_; }
    // Frames of the software renderer drawn and sent only where they changed.
    std::int64_t framesPartial() const { return framesPartial_; }
    // What the texture caches hold now. Sprite rasters stay within a budget (the ones unseen
    // longest go first); a text's textures go once it has not been drawn for five seconds.
    struct CacheStats {
        int spriteTextures = 0, textTextures = 0;
        std::int64_t spriteBytes = 0, textBytes = 0;
    };
    CacheStats cacheStats() const;
    void handleEvent(const SDL_Event& e);

    // The next drawn frame is also written to this PNG file (read before it is presented).
    void requestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool screenshotWritten() const { return screenshotWritten_; }
    // The frame last drawn, as 0xAARRGGBB pixels of the output (window or surface) size.
    const std::vector<std::uint32_t>& lastFrame() const { return lastFrame_; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    // Keep a copy of every frame in lastFrame() (tests); off by default.
    void setKeepFrames(bool on) { keepFrames_ = on; }

    Letterbox letterbox() const { return letterbox_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void draw(const DrawList& list) override;
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) override;

  private:
    struct Impl;
    struct TextImage {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outlineTex = nullptr;
        int w = 0, h = 0, ow = 0, oh = 0, outline = 0;
    };
    void updateLetterbox();
    bool readFrame();
    bool coversWindow(const DrawList& list);
    void prepareSprites(const DrawList& list);
    SDL_Texture* spriteTexture(const SpritePtr& sprite, Vec2 drawnSize);
    std::filesystem::path fontFile(const std::string& family, bool bold, bool& synthBold);
    TextImage textImage(const std::string& text, const TextStyle& style, int px, int wrapPx);
    void drawText(const TextDraw& td);
    std::vector<Vec2> textCorners(const TextDraw& td);
    void paint(const DrawList& list, const ScreenRect* area);
    std::vector<DrawnItem> describe(const DrawList& list);
    static ScreenRect alignedArea(ScreenRect r);
    void afterFrame();

    Engine& engine_;
    BackendOptions options_;
    std::unique_ptr<Impl> impl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void* surface_ = nullptr;  // SDL_Surface of the offscreen renderer
    std::string error_;
    Letterbox letterbox_;
    int outW_ = 0, outH_ = 0;
    bool hidden_ = false;
    bool closed_ = false;
    bool focused_ = true;
    bool textInputOn_ = false;
    bool keepFrames_ = false;
    std::filesystem::path screenshot_;
    bool screenshotWritten_ = false;
    std::vector<std::uint32_t> lastFrame_;
    std::int64_t frame_ = 0;
    bool videoInit_ = false;
    // Frame pacing and skipping.
    std::string rendererWhy_;
    bool software_ = false;
    int displayHz_ = 0;
    bool redraw_ = true;  // the window lost its picture (exposed, resized, reset)
    std::uint64_t shownSignature_ = 0;
    std::int64_t framesSkipped_ = 0;
    std::int64_t framesPartial_ = 0;
    // What the picture on screen was drawn from, one item a command (empty: nothing known).
    std::vector<DrawnItem> shownItems_;
    Color shownClear_;
};

struct LoopOptions {
    std::optional<long long> frames;   // end after this many frames
    std::filesystem::path screenshot;  // written on the last frame
    bool fixedStep = false;            // 1/60 s per frame without waiting (offscreen runs)
    const volatile std::sig_atomic_t* stop = nullptr;  // set by a signal handler to end the loop
    bool quitAtEnd = true;  // the engine quits when the loop ends (benchmarks keep it)
};

// The real-time frame loop (FrameLoop.cpp): events, one engine step, draw and present. Never
// faster than the engine's target rate or the display's refresh, a few frames a second while
// unfocused, none while hidden; between frames it sleeps on the event queue. Ends on close,
// after the frames asked for, or on *stop. Answers the exit code.
int runLoop(Engine& engine, SdlBackend& backend, const LoopOptions& options);

}  // namespace engine::sdl
