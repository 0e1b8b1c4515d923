// Rigidbodies: the simulation driving transforms, transforms driving bodies, body types.
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

class PhysicsBodyTest : public PhysicsFixture {
  protected:
    // A dynamic ball of radius 0.5.
    Rigidbody2D* ball(const std::string& name, Vec3 pos, Vec2 velocity = {}) {
        // The collider comes first and the body is added to the same object, so the ball has a
        // mass from the start.
        GameObject* go = circle(name, pos);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setVelocity(velocity);
        return rb;
    }
    static Vec3 pos(Rigidbody2D* rb) { return rb->transform().position(); }
};

TEST_F(PhysicsBodyTest, DampedBodyComesToRestAndWritesBackItsTransform) {
    Rigidbody2D* rb = ball("egg", {1, 2, 3}, {5, 0});
    rb->setLinearDamping(2);
    // Slow enough to sleep after about 3.6 s, though the damped speed never quite reaches 0:
    // writing the pose back must not count as a move by code, which would wake it.
    step(300);
    EXPECT_FALSE(rb->isAwake());
    EXPECT_LT(rb->velocity().length(), 1e-3f);
    // Damped velocity v0 * e^(-ct) covers v0 / c in all.
    EXPECT_NEAR(pos(rb).x, 1 + 5.0f / 2, 0.05f);
    // Nothing pushes along y, so it has to stay exactly where it was set.
    EXPECT_FLOAT_EQ(pos(rb).y, 2);
    EXPECT_FLOAT_EQ(pos(rb).z, 3);  // depth is the game's, not the simulation's
    EXPECT_EQ(at({pos(rb).x, 2}), Names{"egg"});
}

TEST_F(PhysicsBodyTest, NoGravityUnlessAsked) {
    struct Case {
        const char* name;
        Vec2 gravity;
        float gravityScale;
        float fallen;  // after one second
    };
    // Box2D integrates velocity first: g * h^2 * (1 + 2 + ... + 60).
    const float fall = 10.0f * 61.0f / 120.0f;
    const Case cases[] = {
        {"default world", {}, 1, 0},
        {"gravity", {0, -10}, 1, fall},
        {"half scale", {0, -10}, 0.5f, fall / 2},
        {"zero scale", {0, -10}, 0, 0},
    };
    EXPECT_EQ(world().gravity(), (Vec2{0, 0}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped when the case has no gravity, so the first case runs in the world just as the
        // fixture made it.
        if (c.gravity != Vec2{}) world().setGravity(c.gravity);
        Rigidbody2D* rb = ball("egg", {});
        rb->setGravityScale(c.gravityScale);
        step(60);
        // With 60 steps of 1/60 s the sum is 1830 / 3600 = 61 / 120, so the fall is about 5.08 and
        // not the 5 of the continuous formula. The tolerance is tight enough to tell them apart.
        EXPECT_NEAR(pos(rb).y, -c.fallen, 0.01f);
        EXPECT_FLOAT_EQ(pos(rb).x, 0);
        GameObject::destroy(&rb->gameObject());
        world().setGravity({});
        // Lets the destruction take effect, so the next case's ball starts without a leftover at
        // the same place.
        step();
    }
}

TEST_F(PhysicsBodyTest, ABodyMovedByCodeGoesOnFromThere) {
    Rigidbody2D* rb = ball("egg", {}, {1, 0});
    step(30);
    EXPECT_NEAR(pos(rb).x, 0.5f, 1e-3f);
    rb->transform().setPosition({10, 5, 0});
    // The query runs before any step, so a transform set by code has to reach the body by then.
    EXPECT_EQ(at({10, 5}), Names{"egg"});
    step(30);
    // The move keeps the velocity: half a second at 1 unit/s carries it from 10 to 10.5.
    EXPECT_NEAR(pos(rb).x, 10.5f, 1e-3f);
    EXPECT_FLOAT_EQ(pos(rb).y, 5);
    EXPECT_EQ(at({0.5f, 0}), Names{});
}

TEST_F(PhysicsBodyTest, SpinIsWrittenBackInDegrees) {
    Rigidbody2D* rb = ball("egg", {});
    rb->setAngularDamping(0);
    // Given in degrees per second, so one second makes a quarter turn; with the damping at 0
    // nothing slows it.
    rb->setAngularVelocity(90);
    step(60);
    EXPECT_NEAR(rb->transform().rotation(), 90, 0.1f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
}

TEST_F(PhysicsBodyTest, FixedRotationKeepsAHitBodyUpright) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        GameObject* crate = box("crate");
        auto* rb = crate->addComponent<Rigidbody2D>();
        rb->setFixedRotation(fixed);
        Rigidbody2D* shot = ball("shot", {-3, 0.4f}, {6, 0});  // strikes off centre
        step(60);
        // Proves that the shot arrived. Without this the fixed case would pass even if nothing had
        // touched the crate.
        EXPECT_GT(pos(rb).x, 0.1f);  // it was hit
        if (fixed)
            EXPECT_FLOAT_EQ(crate->transform().rotation(), 0);
        else
            EXPECT_GT(std::fabs(crate->transform().rotation()), 1);
        GameObject::destroy(crate);
        GameObject::destroy(&shot->gameObject());
        step();
    }
}

TEST_F(PhysicsBodyTest, ForceActsOverTheWholeFrameWhateverItsSubSteps) {
    struct Case {
        float dt;
        float speed;  // after one frame of unit acceleration
    };
    const Case cases[] = {
        {1.0f / 60, 1.0f / 60},
        {0.1f, 0.1f},  // three sub-steps
        {0.25f, 0.25f},
        // Past the sub-step limit the rest of the frame is dropped.
        {2.0f, engine::PhysicsWorld::kMaxSubSteps * engine::PhysicsWorld::kMaxStep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Rigidbody2D* rb = ball("egg", {});
        const float m = rb->mass();
        ASSERT_GT(m, 0);
        // A force equal to the mass gives an acceleration of 1, so the speed after the frame
        // equals the time simulated. It has to act in each sub-step: spent in the first of three,
        // it would give only a third of 0.1.
        rb->addForce({m, 0});
        step(1, c.dt);
        EXPECT_NEAR(rb->velocity().x, c.speed, 1e-4f);
        step(1, c.dt);  // the force is spent
        // The speed must not grow in the second frame, since a force lasts only for the frame it
        // was added for.
        EXPECT_NEAR(rb->velocity().x, c.speed, 1e-4f);
        GameObject::destroy(&rb->gameObject());
        step();
    }
}

TEST_F(PhysicsBodyTest, MassComesFromDensityAndScaledArea) {
    Rigidbody2D* rb = ball("egg", {});
    auto* shape = rb->gameObject().getComponent<CircleCollider2D>();
    shape->setDensity(2);
    const float pi = std::numbers::pi_v<float>;
    // Density times area: 2 * pi * 0.5^2. Scaling by 2 doubles the radius to 1 and makes the area
    // four times as large, hence 2 * pi below. Both are read without a step, so the mass has to
    // follow such changes at once.
    EXPECT_NEAR(rb->mass(), 2 * pi * 0.25f, 1e-4f);
    rb->transform().setLocalScale({2, 2, 1});
    EXPECT_NEAR(rb->mass(), 2 * pi, 1e-4f);
    rb->addImpulse({2 * pi, 0});
    // An impulse changes the speed by impulse / mass, here 2 pi / 2 pi = 1.
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsBodyTest, KinematicBodyIgnoresForcesAndCollisions) {
    GameObject* chicken = box("chicken");
    auto* rb = chicken->addComponent<Rigidbody2D>(BodyType::Kinematic);
    Rigidbody2D* egg = ball("egg", {-3, 0}, {5, 0});
    rb->addForce({100, 0});
    rb->addImpulse({100, 0});
    step(60);
    EXPECT_EQ(pos(rb), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(chicken->transform().rotation(), 0);
    // Unhindered, the egg would be at -3 + 5 = 2 by now.
    EXPECT_LT(pos(egg).x, -0.9f);  // stopped at the chicken, not through it
}

TEST_F(PhysicsBodyTest, SwitchingDynamicAndKinematic) {
    Rigidbody2D* rb = ball("egg", {}, {2, 0});
    step(30);
    const float x = pos(rb).x;

    rb->setBodyType(BodyType::Kinematic);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));  // a grabbed egg stops
    rb->addForce({50, 0});
    // Starts 3 units to the left at 6 units/s, so it reaches the egg well within the second that
    // follows. The egg must not give way, and the force added above must not move it either.
    ball("hit", {x - 3, 0}, {6, 0});
    step(60);
    EXPECT_NEAR(pos(rb).x, x, 1e-5f);

    // Dragged by code: the body follows the transform.
    rb->transform().setPosition({0, 8, 0});
    step();
    EXPECT_EQ(pos(rb), (Vec3{0, 8, 0}));
    EXPECT_EQ(at({0, 8}), Names{"egg"});

    rb->setBodyType(BodyType::Dynamic);
    EXPECT_FALSE(rb->isKinematic());
    // Back to dynamic, the body responds again: an impulse equal to its mass gives 1 unit/s, so
    // about 1 unit in a second. At height 8 it is well clear of the other ball.
    rb->addImpulse({rb->mass(), 0});
    step(60);
    EXPECT_NEAR(pos(rb).x, 1, 0.02f);
    EXPECT_FLOAT_EQ(pos(rb).y, 8);
}

TEST_F(PhysicsBodyTest, ACollidersArrivalPushesOutARestingBody) {
    struct Case {
        const char* name;
        bool kinematic;  // else a static collider without a rigidbody
        bool moved;      // else switched on in place
    };
    const Case cases[] = {
        {"kinematic body moved in", true, true},
        {"static collider moved in", false, true},
        {"static collider switched on", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pusher that is to be moved waits at -5, out of reach. The one that is switched on is
        // already in place, but inactive, so the egg can come to rest inside its area.
        GameObject* pusher = box("pusher", {c.moved ? -5.0f : 0.0f, 0}, {2, 2});
        if (c.kinematic) pusher->addComponent<Rigidbody2D>(BodyType::Kinematic);
        if (!c.moved) pusher->setActive(false);
        Rigidbody2D* egg = ball("egg", {0.5f, 0.2f});
        step(60);
        // The egg must be asleep first, because the point is that the arrival wakes it; a body
        // that is still awake would be pushed out anyway.
        ASSERT_FALSE(egg->isAwake());
        if (c.moved)
            pusher->transform().setPosition({0, 0, 0});
        else
            pusher->setActive(true);
        step(60);
        // The 2 x 2 pusher reaches 1 unit from the centre and the egg has a radius of 0.5, so it
        // is clear at about 1.5 along an axis. The limit leaves some room below that; the egg
        // started at about 0.54.
        EXPECT_GT(Vec2(pos(egg).x, pos(egg).y).length(), 1.3f);
        GameObject::destroy(pusher);
        GameObject::destroy(&egg->gameObject());
        step();
    }
}

TEST_F(PhysicsBodyTest, OnlySolidCollidersBlock) {
    struct Case {
        const char* name;
        void (*set)(GameObject&);
        bool blocks;
    };
    const Case cases[] = {
        {"solid wall", [](GameObject&) {}, true},
        {"switched off", [](GameObject& w) { w.getComponent<BoxCollider2D>()->setEnabled(false); },
         false},
        {"inactive object", [](GameObject& w) { w.setActive(false); }, false},
        {"trigger", [](GameObject& w) { w.getComponent<BoxCollider2D>()->setTrigger(true); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = box("wall", {}, {0.5f, 10});
        // Applied before the egg exists, so the wall is in its final state when the simulation
        // runs.
        c.set(*wall);
        Rigidbody2D* egg = ball("egg", {-3, 0}, {5, 0});
        step(60);
        // The wall is 0.5 wide, so a blocked egg stops with its centre near -0.25 - 0.5 = -0.75.
        // One that passes goes on undisturbed to -3 + 5 = 2, which also shows that a trigger does
        // not slow it.
        if (c.blocks)
            EXPECT_LT(pos(egg).x, -0.7f);
        else
            EXPECT_NEAR(pos(egg).x, 2, 1e-3f);
        GameObject::destroy(wall);
        GameObject::destroy(&egg->gameObject());
        step();
    }
}

TEST_F(PhysicsBodyTest, ContinuousPhysicsStopsFastBodiesPassingThinOnes) {
    // 2 units a step, the most Box2D moves a body: a small egg skips clean over a thin wall.
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "default, discrete");
        // Switched on only in the second round and never off again, so the discrete round has to
        // come first.
        if (continuous) world().setContinuousPhysics(true);
        GameObject* wall = box("wall", {}, {0.1f, 10});
        GameObject* egg = circle("egg", {-3, 0, 0}, 0.1f);
        // At 120 units/s and 60 steps a second the egg stands at -1, 1 and 3 after the three
        // steps. It never overlaps the wall, which ends 0.05 from the centre.
        egg->addComponent<Rigidbody2D>()->setVelocity({120, 0});
        step(3);
        if (continuous)
            EXPECT_LT(egg->transform().position().x, 0);
        else
            EXPECT_GT(egg->transform().position().x, 0);
        GameObject::destroy(wall);
        GameObject::destroy(egg);
        step();
    }
}

TEST_F(PhysicsBodyTest, TriggersAreStillFoundByQueries) {
    box("zone")->getComponent<BoxCollider2D>()->setTrigger(true);
    // A trigger blocks nothing, but a query for a point still reports it.
    EXPECT_EQ(at({0, 0}), Names{"zone"});
}

TEST_F(PhysicsBodyTest, ChildCollidersRideOnTheirParentsBody) {
    GameObject* cart = make("cart");
    auto* rb = cart->addComponent<Rigidbody2D>();
    rb->setAngularDamping(0);
    // The cart has no collider of its own; the wheel alone gives the body its shape and its mass,
    // and so its centre of mass.
    make("wheel", {2, 0, 0}, cart)->addComponent<CircleCollider2D>(0.25f);
    EXPECT_GT(rb->mass(), 0);
    EXPECT_EQ(cart->getComponentInChildren<CircleCollider2D>()->attachedRigidbody(), rb);
    rb->setVelocity({1, 0});
    step(60);
    // The cart has moved to (1, 0) and the wheel, 2 units to its right, went along to (3, 0); its
    // old place must be empty.
    EXPECT_EQ(at({3, 0}), Names{"wheel"});
    EXPECT_EQ(at({2, 0}), Names{});

    // Spun by the simulation: about the centre of mass, which is the wheel.
    rb->setVelocity({});
    rb->setAngularVelocity(90);
    step(60);
    EXPECT_EQ(at({3, 0}), Names{"wheel"});
    // The wheel stays and the cart swings around it: its offset of (-2, 0) turned by 90 degrees is
    // (0, -2), which puts it at (3, -2).
    EXPECT_NEAR(pos(rb).x, 3, 0.01f);
    EXPECT_NEAR(pos(rb).y, -2, 0.01f);
    EXPECT_NEAR(cart->transform().rotation(), 90, 0.1f);

    // Turned by code.
    rb->setAngularVelocity(0);
    // Code turns the cart about its own origin and not about the centre of mass, so now the wheel
    // moves: from (3, -2) its offset (2, 0) becomes (-2, 0), which gives (1, -2).
    cart->transform().setRotation(180);
    EXPECT_EQ(at({1, -2}), Names{"wheel"});
    // The child moved by code on its own body.
    cart->transform().find("wheel")->setLocalPosition({0, 1, 0});
    // The cart is still turned by 180 degrees, so the local (0, 1) points down and lands at (3,
    // -3). The steps that follow must not put the wheel back.
    EXPECT_EQ(at({3, -3}), Names{"wheel"});
    step(10);
    EXPECT_EQ(at({3, -3}), Names{"wheel"});
    // The body's scale spreads its children out.
    cart->transform().setLocalScale({2, 2, 1});
    // The scale doubles both the offset, moving the wheel to (3, -4), and its radius, from 0.25 to
    // 0.5. The point at -4.4 lies only inside the larger circle, so it checks both.
    EXPECT_EQ(at({3, -4.4f}), Names{"wheel"});
    EXPECT_EQ(at({3, -3}), Names{});
}

}  // namespace
}  // namespace physicstest
