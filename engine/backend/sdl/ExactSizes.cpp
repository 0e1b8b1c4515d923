/*
 * Counts how often one sprite is drawn at each size and holds the textures made for the steady
 * ones. A frame calls draw first; if that answers null, wantsRaster tells whether the count is
 * high enough, and add then moves the size from the candidates to the kept list. Nothing here
 * destroys a texture: add, takeStale and takeAll hand the removed ones back.
 */
#include "engine/backend/sdl/ExactSizes.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {

namespace {
// Sizes being counted at once; a sprite that animates through more is not steady.
constexpr std::size_t kCandidates = 2 * kExactSizesKept;
}  // namespace

// The pointer leads into kept_, so it holds only until add, takeStale or takeAll changes that
// list.
ExactRaster* ExactSizes::draw(int w, int h, std::int64_t frame) {
    for (ExactRaster& r : kept_)
        if (r.w == w && r.h == h) {
            r.lastUsed = frame;
            return &r;
        }
    if (w < kExactMinWidth || h <= 0) return nullptr;
    auto it = std::find_if(candidates_.begin(), candidates_.end(),
                           [&](const Candidate& c) { return c.w == w && c.h == h; });
    if (it == candidates_.end()) {
        // When full, the size whose count began earliest makes room, however many draws it has.
        if (candidates_.size() >= kCandidates)
            candidates_.erase(std::min_element(
                candidates_.begin(), candidates_.end(),
                [](const Candidate& a, const Candidate& b) { return a.since < b.since; }));
        candidates_.push_back({w, h, 0, frame});
        it = candidates_.end() - 1;
    }
    // Counted afresh once its count is older than the steady window.
    if (frame - it->since > kSteadyFrames) *it = {w, h, 0, frame};
    // The draw that opens a window counts too: begun at frame 100, it takes draws up to frame 160,
    // and one at 161 starts again at 1.
    ++it->draws;
    return nullptr;
}

bool ExactSizes::wantsRaster(int w, int h) const {
    for (const Candidate& c : candidates_)
        if (c.w == w && c.h == h) return c.draws >= kSteadyDraws;
    return false;
}

std::vector<ExactRaster> ExactSizes::add(int w, int h, SDL_Texture* tex, std::int64_t frame) {
    std::erase_if(candidates_, [&](const Candidate& c) { return c.w == w && c.h == h; });
    std::vector<ExactRaster> out;
    while (kept_.size() >= kExactSizesKept) {
        auto oldest = std::min_element(
            kept_.begin(), kept_.end(),
            [](const ExactRaster& a, const ExactRaster& b) { return a.lastUsed < b.lastUsed; });
        out.push_back(*oldest);
        kept_.erase(oldest);
    }
    kept_.push_back({w, h, tex, nullptr, frame});
    return out;
}

std::vector<ExactRaster> ExactSizes::takeStale() {
    // Age is measured from the sprite's own latest draw: with 500 as newest, a size last drawn at
    // 380 stays and one at 379 goes.
    std::int64_t newest = 0;
    for (const ExactRaster& r : kept_)
        newest = std::max(newest, r.lastUsed);
    std::vector<ExactRaster> out;
    std::erase_if(kept_, [&](const ExactRaster& r) {
        const bool stale = newest - r.lastUsed > kExactKeepFrames;
        if (stale) out.push_back(r);
        return stale;
    });
    return out;
}

std::vector<ExactRaster> ExactSizes::takeAll() {
    candidates_.clear();
    return std::exchange(kept_, {});
}

ExactRaster* ExactSizes::find(const SDL_Texture* tex) {
    if (!tex) return nullptr;
    for (ExactRaster& r : kept_)
        if (r.tex == tex) return &r;
    return nullptr;
}

}  // namespace engine::sdl
