#pragma once
// What the physics files share when they talk to Box2D: angles in radians, body types by enum.
// Internal to engine/physics (includes Box2D).
#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_detail {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

inline b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

}  // namespace engine::physics_detail
