#pragma once
// What changed between the picture on screen and the next one, as a few rectangles, so the
// software renderer draws and sends to the window only those. Each drawn command is described by
// a digest of everything that decides its pixels and the screen box it can touch.
#include <cstdint>
#include <vector>

#include "engine/render/RenderService.h"

namespace engine::sdl {

struct DrawnItem {
    std::uint64_t digest = 0;
    ScreenRect box;  // logical pixels
};

// Beyond this many separate areas they are drawn as one.
inline constexpr std::size_t kMaxDirtyAreas = 8;

// The areas where before and after differ: an item changed in place dirties its old and new
// boxes; where items came, went or moved in the order, every box in between. Overlapping areas
// are merged. Empty when both are the same.
std::vector<ScreenRect> changedAreas(const std::vector<DrawnItem>& before,
                                     const std::vector<DrawnItem>& after);

bool overlaps(const ScreenRect& a, const ScreenRect& b);
ScreenRect unite(const ScreenRect& a, const ScreenRect& b);
float areaOf(const std::vector<ScreenRect>& rects);

}  // namespace engine::sdl
