#pragma once
// How often the window draws: at the engine's target rate, never above what the display shows,
// and a few frames a second while another window has the focus (the game goes on and its sound
// keeps playing, but nobody is looking closely).
#include <algorithm>
#include <chrono>

namespace engine::sdl {

inline constexpr int kUnfocusedFps =
    10;  // with the 0.1 s step cap, the game still runs in real time

// The time between frame starts. displayHz 0: the display did not say.
inline std::chrono::microseconds frameInterval(int targetFps, int displayHz, bool focused) {
    int fps = std::max(1, targetFps);
    if (displayHz > 0) fps = std::min(fps, displayHz);
    if (!focused) fps = std::min(fps, kUnfocusedFps);
    return std::chrono::microseconds(1000000 / fps);
}

}  // namespace engine::sdl
