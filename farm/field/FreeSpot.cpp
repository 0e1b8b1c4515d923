/*
 * Picks a spot from a list of candidates, such as the rings built here around a centre. Each
 * candidate is clamped into the rule's box and scored by crowding; the first to score 0 wins at
 * once, otherwise the least crowded does. The order of the list therefore matters, and ringsAround
 * puts the centre first.
 */
#include "farm/field/FreeSpot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace farm {

namespace {

constexpr float kPi = 3.14159265f;

engine::Vec2 inside(engine::Vec2 p, const SpotRule& rule) {
    return {std::clamp(p.x, rule.min.x, rule.max.x), std::clamp(p.y, rule.min.y, rule.max.y)};
}

// How crowded a point is: what overlaps its circle, and far more for the place to keep off.
int crowding(engine::Vec2 p, const SpotRule& rule) {
    int n = static_cast<int>(engine::Physics2D::overlapCircle(p, rule.clearance, rule.mask).size());
    if (rule.keepOffRadius > 0) {
        const float dx = p.x - rule.keepOff.x, dy = p.y - rule.keepOff.y;
        const float reach = rule.keepOffRadius + rule.clearance;
        // Five overlaps score 5, a spot too near keepOff at least 1000, so crowded ground is
        // preferred to it.
        if (dx * dx + dy * dy < reach * reach) n += 1000;
    }
    return n;
}

}  // namespace

engine::Vec2 pickFreeSpot(const std::vector<engine::Vec2>& candidates, const SpotRule& rule) {
    if (candidates.empty()) return {(rule.min.x + rule.max.x) / 2, (rule.min.y + rule.max.y) / 2};
    engine::Vec2 best = inside(candidates.front(), rule);
    int fewest = std::numeric_limits<int>::max();
    for (const engine::Vec2& c : candidates) {
        const engine::Vec2 p = inside(c, rule);
        const int n = crowding(p, rule);
        if (n == 0) return p;
        // Strictly fewer, so the earlier candidate keeps a tie.
        if (n < fewest) {
            fewest = n;
            best = p;
        }
    }
    return best;
}

std::vector<engine::Vec2> ringsAround(engine::Vec2 centre, float turn, float step, int rings,
                                      int perRing) {
    std::vector<engine::Vec2> out;
    out.reserve(static_cast<std::size_t>(1 + std::max(0, rings) * std::max(0, perRing)));
    out.push_back(centre);
    for (int r = 1; r <= rings; ++r)
        for (int i = 0; i < perRing; ++i) {
            // Each ring is turned half a step against the one before: with perRing 4, ring 1
            // starts at turn, ring 2 at turn plus 45 degrees.
            const float a = turn + (static_cast<float>(i) + 0.5f * static_cast<float>(r - 1)) * 2 *
                                       kPi / static_cast<float>(perRing);
            const float d = step * static_cast<float>(r);
            out.push_back({centre.x + std::cos(a) * d, centre.y + std::sin(a) * d});
        }
    return out;
}

}  // namespace farm
