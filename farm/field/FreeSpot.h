#pragma once
// Where to put something new on a crowded field (a laid egg, a landing box): of a list of
// candidate points, the first one clear of what is already there, else the least crowded, so
// new things spread over the free ground instead of piling on one spot.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace farm {

struct SpotRule {
    float clearance = 0;     // the radius around the point that should be clear
    engine::LayerMask mask;  // the colliders that count as in the way
    engine::Vec2 min, max;   // candidates are held inside this box first
    // A place to keep off (the basket), as a centre and a radius; radius 0: none.
    engine::Vec2 keepOff;
    float keepOffRadius = 0;
};

// The chosen point; the first candidate (held inside the box) when every one is as crowded.
// No candidates: the box's centre.
engine::Vec2 pickFreeSpot(const std::vector<engine::Vec2>& candidates, const SpotRule& rule);

// The centre, then `rings` rings of `perRing` points outward from it, `step` apart, each ring
// turned by `turn` radians (and a half step more each ring, so the rings do not line up).
std::vector<engine::Vec2> ringsAround(engine::Vec2 centre, float turn, float step, int rings,
                                      int perRing);

}  // namespace farm
