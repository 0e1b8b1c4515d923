#pragma once
// What the tutorial's hand points at: the first of a scene's targets that stands now. A target is
// a button's name, or one of the field's actors: "@chicken" (a chicken), "@egg" (an egg lying on
// the field), "@pair" (two chickens of one level, for a merge: the hand moves from one to the
// other). Positions are in logical screen pixels (1080 x 1920, y down), read anew each frame, so
// the hand follows a chicken that walks.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "farm/field/FieldKit.h"

namespace ui {

struct PointTarget {
    enum class Kind { None, Button, Chicken, Egg, Pair };
    Kind kind = Kind::None;
    std::string name;               // the button's name, or the actor's tag
    engine::Vec2 point;             // where the hand points
    engine::Vec2 to;                // a pair: where the drag ends
    engine::Vec2 holeMin, holeMax;  // what the player may touch: the button, or the field
};

const char* pointKindName(PointTarget::Kind kind);

// The first target that stands now; Kind::None when none does (or the list is empty). The
// field's actors are found in the field's pools.
PointTarget findPointTarget(const std::vector<std::string>& targets, const farm::FieldPools& field);

}  // namespace ui
