#pragma once
// The game's logical screen: a 1080 x 1920 portrait frame, top-left origin, y down. Every screen
// position the engine hands out (touches, pointer, draw list) is in these pixels; the window is
// letterboxed onto it.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

inline constexpr Vec2 kScreenSize{1080, 1920};

// How the logical screen sits in a window of another size: scaled uniformly to fit, centred, bars
// on the long sides.
struct Letterbox {
    float scale = 1;  // window pixels per logical pixel
    Vec2 offset;      // window position of the logical screen's top-left corner

    static Letterbox fit(Vec2 window, Vec2 logical = kScreenSize) {
        Letterbox l;
        if (logical.x <= 0 || logical.y <= 0 || window.x <= 0 || window.y <= 0) return l;
        l.scale = std::min(window.x / logical.x, window.y / logical.y);
        l.offset = {(window.x - logical.x * l.scale) * 0.5f,
                    (window.y - logical.y * l.scale) * 0.5f};
        return l;
    }
    Vec2 windowToScreen(Vec2 w) const {
        return {(w.x - offset.x) / scale, (w.y - offset.y) / scale};
    }
    Vec2 screenToWindow(Vec2 s) const { return {s.x * scale + offset.x, s.y * scale + offset.y}; }
};

}  // namespace engine
