/*
 * Turns a time into a place and an opacity, using only the stored flight data, so times may be
 * asked for in any order.
 */
#include "farm/gifts/DroneFlight.h"

#include <algorithm>
#include <cmath>

namespace farm {

namespace {

// Catmull-Rom between b and c, with a and d the neighbours.
engine::Vec2 spline(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float u) {
    const float u2 = u * u, u3 = u2 * u;
    auto axis = [&](float pa, float pb, float pc, float pd) {
        return 0.5f * (2 * pb + (pc - pa) * u + (2 * pa - 5 * pb + 4 * pc - pd) * u2 +
                       (3 * pb - pa - 3 * pc + pd) * u3);
    };
    return {axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y)};
}

}  // namespace

engine::Vec2 DroneFlight::at(float t) const {
    const std::vector<engine::Vec2>& p = flight_.points;
    if (p.empty()) return {};
    if (p.size() == 1 || !(flight_.seconds > 0)) return p.front();
    const float segments = static_cast<float>(p.size() - 1);
    const float s = std::clamp(t / flight_.seconds, 0.0f, 1.0f) * segments;
    // With 5 points over 8 s, t = 3 gives s = 1.5: segment 1, halfway along. At the very end s = 4
    // is capped to segment 3 with u = 1, which yields the last point.
    const std::size_t i = std::min(static_cast<std::size_t>(s), p.size() - 2);
    const float u = s - static_cast<float>(i);
    // The ends lack a neighbour, so one is mirrored: points 0 and 2 give -2 before them.
    const engine::Vec2 before = i > 0 ? p[i - 1] : p[i] * 2 - p[i + 1];
    const engine::Vec2 after = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2 - p[i];
    return spline(before, p[i], p[i + 1], after, u);
}

float DroneFlight::alpha(float t) const {
    float a = 1;
    if (flight_.fadeIn > 0) a = std::min(a, t / flight_.fadeIn);
    // Past the end this turns negative and is clamped to 0.
    if (flight_.fadeOut > 0) a = std::min(a, (flight_.seconds - t) / flight_.fadeOut);
    return std::clamp(a, 0.0f, 1.0f);
}

}  // namespace farm
