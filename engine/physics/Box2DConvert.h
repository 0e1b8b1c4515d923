#pragma once
// What the physics files share when they talk to Box2D: angles in radians, body types by enum,
// box queries on the broad phase. Internal to engine/physics (includes Box2D).
#include <box2d/box2d.h>

#include <numbers>
#include <utility>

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

template <class F>
struct QueryFn final : b2QueryCallback {
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fn(fixture);
        return true;
    }
    F fn;
};

// Calls fn for every fixture whose broad-phase box overlaps lo..hi.
template <class F>
void queryBox(b2World& world, b2Vec2 lo, b2Vec2 hi, F fn) {
    QueryFn<F> cb(std::move(fn));
    b2AABB box;
    box.lowerBound = lo;
    box.upperBound = hi;
    world.QueryAABB(&cb, box);
}

}  // namespace engine::physics_detail
