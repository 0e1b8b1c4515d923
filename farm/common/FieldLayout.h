#pragma once
// Where things happen on the field, in world units. The camera's half-height is 9.6, so the
// 1080 x 1920 screen spans x -5.4..5.4 and y -9.6..9.6; the top bar covers y above 8.1 and the
// bottom bar y below -7.5. Chickens (positions are the middle of the body, about 1 unit above the
// feet and below the comb; up to a third more for the top kinds) keep to x -4.2..4.2 and
// y -4.75..5.25, clear of the counters and the buttons.
#include "engine/core/Math.h"

namespace farm::field {

// The farm scene places MergeDataManager::createPivot here.
inline constexpr engine::Vec3 kFieldCentre{0, 0.25f, 0};
// Half-width and half-height around the centre: new chickens, and wander targets.
inline constexpr engine::Vec2 kSpawnRange{3.6f, 4.2f};
inline constexpr engine::Vec2 kMoveRange{4.2f, 5.0f};

// Eggs that chickens push about are kept inside this box, so none is lost off screen (an egg
// there would still count against the egg field maximum).
inline constexpr engine::Vec2 kEggMin{-5.0f, -7.1f};
inline constexpr engine::Vec2 kEggMax{5.0f, 7.7f};

// The egg floor's touch area: the visible field between the two bars.
inline constexpr engine::Vec3 kFloorCentre{0, 0.3f, 0};
inline constexpr engine::Vec2 kFloorSize{10.8f, 15.6f};

}  // namespace farm::field
