// A world that steps at a fixed rate below the frame rate: the world runs ahead, and what it
// moved is drawn on its way there, frame by frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

class PhysicsStepRateTest : public PhysicsFixture {
  protected:
    PhysicsStepRateTest() {
        stepRate = 30;
        restart();
    }
    // A ball of radius 0.5 that nothing slows down.
    Rigidbody2D* ball(Vec3 pos, Vec2 velocity, float degreesPerSecond = 0) {
        GameObject* go = circle("ball", pos);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setLinearDamping(0);
        rb->setAngularDamping(0);
        rb->setVelocity(velocity);
        rb->setAngularVelocity(degreesPerSecond);
        return rb;
    }
    static Vec3 pos(Rigidbody2D* rb) { return rb->transform().position(); }
};

// Drawn where the body is at the frame's time: not where the step ahead put it, nor still where
// the step before left it, and so moving by the same amount every frame.
TEST_F(PhysicsStepRateTest, ABodyIsDrawnWhereItIsAtTheFramesTimeWhateverTheFrameLength) {
    const float frames[] = {1.0f / 144, 1.0f / 60, 1.0f / 45, 1.0f / 30, 0.1f};
    for (float dt : frames) {
        SCOPED_TRACE(dt);
        restart();
        Rigidbody2D* rb = ball({}, {1.5f, 0}, 90);
        float t = 0;
        while (t < 1) {
            step(1, dt);
            t += dt;
            ASSERT_NEAR(pos(rb).x, 1.5f * t, 1e-3f) << "at " << t;
            ASSERT_NEAR(rb->transform().rotation(), 90 * t, 0.05f) << "at " << t;
        }
        // The body is found where it is drawn.
        EXPECT_EQ(at({pos(rb).x, pos(rb).y}), Names{"ball"});
    }
}

// Drawn between two poses of the simulation, never beyond where it went: a ball thrown at a
// wall is drawn no deeper in it than the simulation took it (every other frame, at 60 frames a
// second, shows the simulation's own pose).
TEST_F(PhysicsStepRateTest, ABallThrownAtAWallIsNeverDrawnBeyondWhereTheSimulationTookIt) {
    box("wall", {2.5f, 0, 0}, {1, 4});  // its face at x = 2
    Rigidbody2D* rb = ball({}, {6, 0});
    std::vector<float> x;
    for (int i = 0; i < 60; ++i) {
        step();
        x.push_back(pos(rb).x);
    }
    ASSERT_GT(*std::max_element(x.begin(), x.end()), 2 - 0.5f) << "it reached the wall";
    for (std::size_t i = 2; i + 1 < x.size(); i += 2)
        EXPECT_LE(x[i], std::max(x[i - 1], x[i + 1]) + 1e-5f) << "frame " << i;
}

// Between two steps the world is ahead of the frame; a body moved by code then stays where the
// code put it, and the next step takes it on from there.
TEST_F(PhysicsStepRateTest, ABodyMovedByCodeBetweenStepsGoesOnFromWhereCodePutIt) {
    Rigidbody2D* rb = ball({}, {1.5f, 0});
    step();  // the world steps, ahead to the next frame
    ASSERT_NEAR(pos(rb).x, 1.5f / 60, 1e-4f);
    rb->transform().setPosition({0, 3, 0});
    step();  // no step: it is not drawn further on its old way
    EXPECT_EQ(pos(rb), (Vec3{0, 3, 0}));
    EXPECT_EQ(at({0, 3}), Names{"ball"});
    EXPECT_TRUE(at({0, 0}).empty());
    step(2);
    EXPECT_NEAR(pos(rb).y, 3, 1e-5f);
    EXPECT_NEAR(pos(rb).x, 1.5f * 2 / 60, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5f);  // it kept its velocity
}

// A force acts over the frame it was added in, whether or not the world steps in that frame.
TEST_F(PhysicsStepRateTest, AForceAddedEveryFrameGivesTheSameSpeedAtAnyRate) {
    const float rates[] = {0, 30, 20};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        stepRate = rate;
        restart();
        Rigidbody2D* rb = ball({}, {});
        const float m = rb->mass();
        ASSERT_GT(m, 0);
        step();  // a frame first: a force's share is by the frame before
        for (int i = 0; i < 30; ++i) {
            rb->addForce({m, 0});
            step();
        }
        step(2);  // the last frames' share is stepped
        EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace physicstest
