// Bodies that rest one by one: an egg lying still is held until something real moves it.
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BodyType;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

constexpr float kEggRadius = 0.28f;

// Every case runs with a step every frame and at the farm's rate, a step every other frame.
class PhysicsRestTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {
  protected:
    PhysicsRestTest() {
        stepRate = GetParam();
        restart();
    }
    // Frames enough for the world to step once after something happened, whatever the phase.
    void stepOnce() { step(stepRate > 0 ? int(std::ceil(60 / stepRate)) : 1); }
    // An egg as the farm makes it: damped, upright, able to rest.
    Rigidbody2D* egg(const std::string& name, Vec3 pos, Vec2 velocity = {}) {
        GameObject* go = circle(name, pos, kEggRadius);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setLinearDamping(3.5f);
        rb->setFixedRotation(true);
        rb->setCanRest(true);
        rb->setVelocity(velocity);
        return rb;
    }
    // A chicken's body: kinematic, moved by code.
    Rigidbody2D* chicken(const std::string& name, Vec3 pos) {
        GameObject* go = circle(name, pos, 0.6f);
        return go->addComponent<Rigidbody2D>(BodyType::Kinematic);
    }
    // Four walls round -half..half.
    void fence(Vec2 half) {
        box("left", {-half.x - 0.5f, 0, 0}, {1, 2 * half.y + 2});
        box("right", {half.x + 0.5f, 0, 0}, {1, 2 * half.y + 2});
        box("bottom", {0, -half.y - 0.5f, 0}, {2 * half.x + 2, 1});
        box("top", {0, half.y + 0.5f, 0}, {2 * half.x + 2, 1});
    }
    // Steps until the body rests, at most the given seconds; answers whether it did.
    bool restsWithin(Rigidbody2D* rb, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !rb->isResting(); ++i)
            step();
        return rb->isResting();
    }
    static Vec3 pos(Rigidbody2D* rb) { return rb->transform().position(); }
    const PhysicsWorld::RestCounts& counts() { return world().restCounts(); }
};

TEST_P(PhysicsRestTest, AFieldOfEggsSettlesWithinAFewSecondsAndStaysADynamicBody) {
    fence({3, 3});
    std::vector<Rigidbody2D*> eggs;
    for (int i = 0; i < 40; ++i) {
        const float a = float(i) * 2.4f;
        eggs.push_back(egg("egg" + std::to_string(i),
                           {-2.5f + float(i % 8) * 0.7f, -2.5f + float(i / 8) * 0.7f, 0},
                           {1.6f * std::cos(a), 1.6f * std::sin(a)}));
    }
    step(3 * 60);
    int resting = 0;
    for (Rigidbody2D* rb : eggs) {
        resting += rb->isResting();
        EXPECT_EQ(rb->bodyType(), BodyType::Dynamic);
        EXPECT_TRUE(rb->isDynamic());
        EXPECT_GT(rb->mass(), 0);  // what a dynamic egg weighs, resting or not
        EXPECT_LE(std::fabs(pos(rb).x), 3 - kEggRadius + 0.01f);
        EXPECT_LE(std::fabs(pos(rb).y), 3 - kEggRadius + 0.01f);
    }
    EXPECT_EQ(resting, 40);
    for (Rigidbody2D* rb : eggs) {
        EXPECT_FALSE(rb->isAwake());
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    }
    // A field at rest stays so: writing poses back is no move by code, and nothing wakes.
    const auto before = counts();
    step(120);
    EXPECT_EQ(counts().wokeByCode, before.wokeByCode);
    EXPECT_EQ(counts().wokeByTouch, before.wokeByTouch);
}

TEST_P(PhysicsRestTest, AStandingChickenLeavesTheEggsItTouchesAsleepAWalkingOnePushesThem) {
    Rigidbody2D* hen = chicken("hen", {0, 0, 0});
    // Lying against the hen, and behind that egg a second one: a push passes on through it.
    Rigidbody2D* near = egg("near", {0.6f + kEggRadius, 0, 0});
    Rigidbody2D* far = egg("far", {0.6f + 3 * kEggRadius, 0, 0});
    ASSERT_TRUE(restsWithin(near, 2));
    ASSERT_TRUE(restsWithin(far, 2));
    const Vec3 nearAt = pos(near), farAt = pos(far);

    step(5 * 60);  // the hen stands
    EXPECT_TRUE(near->isResting());
    EXPECT_TRUE(far->isResting());
    EXPECT_EQ(counts().wokeByTouch, 0);

    // It walks into them at its walking speed, 1.2 a second, for half a second.
    for (int i = 0; i < 30; ++i) {
        hen->transform().setPosition(pos(hen) + Vec3{1.2f / 60, 0, 0});
        step();
    }
    EXPECT_GT(counts().wokeByTouch, 0);
    EXPECT_GT(pos(near).x, nearAt.x + 0.4f);
    EXPECT_GT(pos(far).x, farAt.x + 0.3f);
    // Once it stops, both lie still again where it left them, apart.
    EXPECT_TRUE(restsWithin(near, 2));
    EXPECT_TRUE(restsWithin(far, 2));
    EXPECT_GE(pos(far).x - pos(near).x, 2 * kEggRadius - 0.02f);
}

TEST_P(PhysicsRestTest, EggsThatHitOrLandOnARestingEggWakeIt) {
    struct Case {
        const char* name;
        Vec3 at;  // the newcomer, beside the resting egg at the origin
        Vec2 velocity;
    };
    const Case cases[] = {
        {"rolled into it", {-1, 0, 0}, {3, 0}},
        {"laid on top of it", {0.2f, 0.1f, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        Rigidbody2D* lying = egg("lying", {});
        ASSERT_TRUE(restsWithin(lying, 1));
        Rigidbody2D* newcomer = egg("newcomer", c.at, c.velocity);
        step(30);
        EXPECT_GE(counts().wokeByTouch, 1);
        EXPECT_GT(pos(lying).length(), 0.05f);  // it moved aside
        // Both end up lying, apart.
        EXPECT_TRUE(restsWithin(lying, 3));
        EXPECT_TRUE(restsWithin(newcomer, 3));
        EXPECT_GE((pos(lying) - pos(newcomer)).length(), 2 * kEggRadius - 0.02f);
    }
}

TEST_P(PhysicsRestTest, CodeThatMovesRetypesOrPushesARestingEggWakesIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody2D&)> act;
        bool wakes, movesIt;
    };
    const Case cases[] = {
        {"moved",
         [](Rigidbody2D& rb) {
             rb.transform().setPosition({2, 1, 0});
         },
         true, true},
        {"put where it is",
         [](Rigidbody2D& rb) { rb.transform().setPosition(rb.transform().position()); }, false,
         false},
        {"given a velocity",
         [](Rigidbody2D& rb) {
             rb.setVelocity({3, 0});
         },
         true, true},
        {"stopped",
         [](Rigidbody2D& rb) {
             rb.setVelocity({0, 0});
         },
         false, false},
        {"pushed",
         [](Rigidbody2D& rb) {
             rb.addImpulse({0, 2});
         },
         true, true},
        {"made kinematic", [](Rigidbody2D& rb) { rb.setBodyType(BodyType::Kinematic); }, true,
         false},
        {"reshaped",
         [](Rigidbody2D& rb) { rb.gameObject().getComponent<CircleCollider2D>()->setRadius(0.4f); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        Rigidbody2D* rb = egg("egg", {});
        ASSERT_TRUE(restsWithin(rb, 1));
        c.act(*rb);
        stepOnce();
        EXPECT_EQ(counts().wokeByCode > 0, c.wakes);
        EXPECT_EQ(rb->isResting(), !c.wakes);
        if (c.movesIt) {
            EXPECT_GT(pos(rb).length(), 0.01f);
        }
    }
}

TEST_P(PhysicsRestTest, ASwipedEggFliesToTheBasketAndLiesDownAgainWhenDynamic) {
    Rigidbody2D* rb = egg("egg", {});
    ASSERT_TRUE(restsWithin(rb, 1));
    // The swipe: taken out of the simulation's hands, moved by code frame by frame.
    rb->setBodyType(BodyType::Kinematic);
    EXPECT_FALSE(rb->isResting());
    for (int i = 1; i <= 30; ++i) {
        rb->transform().setPosition({0, -0.1f * float(i), 0});
        step();
        EXPECT_FALSE(rb->isResting());
        EXPECT_FLOAT_EQ(pos(rb).y, -0.1f * float(i));
    }
    EXPECT_EQ(at({0, -3}), Names{"egg"});
    // Back in the pool and laid again.
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity({1, 0});
    EXPECT_TRUE(restsWithin(rb, 3));
    EXPECT_GT(pos(rb).x, 0.2f);
}

// Moved by code, a swiped egg jumps: the egg it lands on is woken and pushed out of it, one it
// jumped past lies on untouched.
TEST_P(PhysicsRestTest, ASwipedEggShovesTheEggItLandsOnNotOneItJumpsPast) {
    Rigidbody2D* flyer = egg("flyer", {-1.5f, 0, 0});
    Rigidbody2D* passed = egg("passed", {0, 0, 0});
    Rigidbody2D* target = egg("target", {1.5f, 0, 0});
    for (Rigidbody2D* rb : {flyer, passed, target})
        ASSERT_TRUE(restsWithin(rb, 1));
    const Vec3 passedAt = pos(passed);
    flyer->setBodyType(BodyType::Kinematic);
    const auto woken = counts().wokeByTouch;
    flyer->transform().setPosition({1.2f, 0, 0});
    stepOnce();
    EXPECT_TRUE(passed->isResting());
    EXPECT_FALSE(target->isResting());
    EXPECT_EQ(counts().wokeByTouch, woken + 1);
    step(30);
    EXPECT_EQ(pos(passed), passedAt);
    EXPECT_GE(std::fabs(pos(target).x - 1.2f), 2 * kEggRadius - 0.02f);
}

TEST_P(PhysicsRestTest, NeverHeldInTheAirOrInsideAWall) {
    // Thrown up under gravity: slow at the top of its flight, yet it rests only on the ground.
    world().setGravity({0, -10});
    box("ground", {0, -0.5f, 0}, {20, 1});
    Rigidbody2D* thrown = egg("thrown", {0, kEggRadius, 0}, {0, 6});
    thrown->setLinearDamping(0);
    bool rose = false;
    for (int i = 0; i < 4 * 60; ++i) {
        step();
        rose = rose || pos(thrown).y > 1.5f;
        if (thrown->isResting()) {
            EXPECT_NEAR(pos(thrown).y, kEggRadius, 0.01f) << "frame " << i;
        }
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(thrown->isResting());

    // Laid half inside a wall, with no velocity: pushed out before it may rest.
    restart();
    box("wall", {1, 0, 0}, {1, 4});
    Rigidbody2D* stuck = egg("stuck", {0.5f + kEggRadius - 0.15f, 0, 0});
    for (int i = 0; i < 3 * 60; ++i) {
        step();
        if (stuck->isResting()) {
            EXPECT_LE(pos(stuck).x, 0.5f - kEggRadius + 0.01f) << i;
        }
    }
    EXPECT_TRUE(stuck->isResting());
}

// A chicken standing at the fence holds an egg pressed into the wall: it rests there, and is
// pushed out of the wall as soon as the chicken walks off or goes.
TEST_P(PhysicsRestTest, AnEggPressedIntoAWallByAStandingChickenRestsThereUntilTheChickenLeaves) {
    constexpr float kFace = 0.5f;  // the wall's inner face
    constexpr float kPress = 0.03f;
    const struct {
        const char* name;
        std::function<void(Rigidbody2D*)> leave;
    } cases[] = {
        {"walks off",
         [this](Rigidbody2D* hen) {
             for (int i = 0; i < 30; ++i) {
                 hen->transform().setPosition(pos(hen) - Vec3{1.2f / 60, 0, 0});
                 step();
             }
         }},
        {"goes", [](Rigidbody2D* hen) { hen->gameObject().setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        box("wall", {kFace + 0.5f, 0, 0}, {1, 4});
        const float eggX = kFace - kEggRadius + kPress;
        Rigidbody2D* pressed = egg("pressed", {eggX, 0, 0});
        Rigidbody2D* hen = chicken("hen", {eggX - kEggRadius - 0.6f + kPress, 0, 0});
        ASSERT_TRUE(restsWithin(pressed, 2));
        EXPECT_GT(pos(pressed).x, kFace - kEggRadius + 0.01f) << "rests pressed in";
        step(60);
        EXPECT_TRUE(pressed->isResting());

        // Woken as the hen leaves (walking off takes half a second, after which the egg, out of
        // the wall, may already lie still again).
        const auto woken = counts().wokeByTouch;
        c.leave(hen);
        stepOnce();
        EXPECT_GT(counts().wokeByTouch, woken);
        ASSERT_TRUE(restsWithin(pressed, 3));
        EXPECT_LE(pos(pressed).x, kFace - kEggRadius + 0.01f) << "out of the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFrameAndEveryOther, PhysicsRestTest, ::testing::Values(0.0f, 30.0f),
                         [](const auto& info) {
                             return info.param > 0 ? std::string("AtThirtyASecond")
                                                   : std::string("EveryFrame");
                         });

}  // namespace
}  // namespace physicstest
