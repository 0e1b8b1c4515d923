// Bodies and fixtures through the lives of their components, objects, scenes and the engine.
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec3;

class PhysicsLifecycleTest : public PhysicsFixture {};

// Lets a test hang its own code on a component's update and destruction. Calling an empty
// std::function throws, so both overrides check first and a test sets just the hook it needs.
struct Hooks : engine::Component {
    std::function<void()> onUpdate, onDestroyed;
    void update() override {
        if (onUpdate) onUpdate();
    }
    void onDestroy() override {
        if (onDestroyed) onDestroyed();
    }
};

TEST_F(PhysicsLifecycleTest, ObjectsDestroyedMidFrameLeaveQueriesAtOnceAndTheWorldAtFrameEnd) {
    GameObject* egg = circle("egg");
    egg->addComponent<Rigidbody2D>()->setVelocity({1, 0});
    // The yolk has a collider but no rigidbody of its own, so it rides on the egg's body. That is
    // why the count below is 2: one body for the egg with its yolk, one for the wall.
    make("yolk", {0, 0.2f, 0}, egg)->addComponent<CircleCollider2D>(0.1f);
    box("wall", {5, 0, 0});
    EXPECT_EQ(world().bodyCount(), 2);

    // The marker can't equal an empty answer, so the check on seen also fails if the hook never
    // ran.
    Names seen{"not run"};
    // The lambda holds references to locals, which must live until the last step. It runs again on
    // later frames; the null egg makes it return before a second destroy or query.
    make("farmer")->addComponent<Hooks>()->onUpdate = [&] {
        if (!egg) return;
        GameObject::destroy(egg);
        egg = nullptr;
        seen = at({0, 0.2f});
    };
    step();  // the physics step of this frame still has the egg's body
    EXPECT_EQ(seen, Names{});
    EXPECT_EQ(world().bodyCount(), 1);
    // After one frame the egg would have moved by just 1/60 and would still cover this point, so
    // the empty answer comes from its destruction and not from its motion.
    EXPECT_EQ(at({0, 0.2f}), Names{});
    EXPECT_EQ(at({5, 0}), Names{"wall"});
    step(10);
}

TEST_F(PhysicsLifecycleTest, CollidersFollowTheirBodyAsItComesAndGoes) {
    // A static collider first, then it gets a rigidbody.
    GameObject* egg = circle("egg");
    auto* shape = egg->getComponent<CircleCollider2D>();
    EXPECT_EQ(at({0, 0}), Names{"egg"});
    auto* rb = egg->addComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    // 60 frames of 1/60 s make one second, so a speed of 1 carries the egg from x 0 to x 1.
    step(60);
    EXPECT_EQ(shape->attachedRigidbody(), rb);
    EXPECT_EQ(at({1, 0}), Names{"egg"});

    // Without its rigidbody the collider is static where it is.
    rb->setEnabled(false);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    // With a live body this second would carry the egg on to x 2. It stays at 1, and its static
    // collider still counts as a body.
    step(60);
    EXPECT_EQ(at({1, 0}), Names{"egg"});
    EXPECT_NEAR(egg->transform().position().x, 1, 1e-3f);
    EXPECT_EQ(world().bodyCount(), 1);

    rb->setEnabled(true);
    EXPECT_EQ(shape->attachedRigidbody(), rb);
    // No new setVelocity is needed: reaching x 2 shows that the velocity outlived the time spent
    // disabled.
    step(60);
    EXPECT_EQ(at({2, 0}), Names{"egg"});

    // A static collider put under the body rides along.
    GameObject* hat = box("hat", {2, 1, 0}, {0.2f, 0.2f});
    EXPECT_EQ(world().bodyCount(), 2);
    // setParent keeps the world position, so the hat stays at (2, 1), one unit above the egg, and
    // a second later both have moved by 1. The hat reaches just 0.1 from its centre, which makes
    // the query at (3, 1) a tight one.
    hat->transform().setParent(&egg->transform());
    step(60);
    EXPECT_EQ(hat->getComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(at({3, 1}), Names{"hat"});
    EXPECT_EQ(world().bodyCount(), 1);
    // And taken off again it stays behind.
    hat->transform().setParent(nullptr);
    step(60);
    EXPECT_EQ(at({3, 1}), Names{"hat"});
    EXPECT_EQ(world().bodyCount(), 2);
}

TEST_F(PhysicsLifecycleTest, SceneObjectsWakeTogetherAndGoWithTheirScene) {
    scenes().registerScene(1, "Farm", [](engine::Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            GameObject* egg = GameObject::create("egg", scene);
            egg->transform().setLocalPosition({2.0f * i, 0, 0});
            egg->addComponent<CircleCollider2D>();
            egg->addComponent<Rigidbody2D>()->setVelocity({0, 1});
        }
        GameObject::create("coop", scene)->addComponent<BoxCollider2D>();
    });
    scenes().registerScene(2, "Shop", [](engine::Scene& scene) {
        GameObject::create("counter", scene)->addComponent<BoxCollider2D>();
    });
    scenes().loadSceneNow(1);
    step(60);
    EXPECT_EQ(at({4, 1}), Names{"egg"});
    // Three eggs with their bodies and the static coop.
    EXPECT_EQ(world().bodyCount(), 4);

    scenes().loadSceneNow(2);
    // No step lies between the load and this count, so the old scene's bodies must be gone when
    // loadSceneNow returns.
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(at({0, 0}), Names{"counter"});
    step(10);
}

TEST_F(PhysicsLifecycleTest, EngineTeardownWithLiveBodies) {
    for (bool quitFirst : {false, true}) {
        SCOPED_TRACE(quitFirst ? "after quit" : "straight");
        // The pass before ended with engine.reset(), so the next one needs a new engine before it
        // can register scenes.
        restart();
        scenes().registerScene(1, "Farm", [](engine::Scene& scene) {
            GameObject* hen = GameObject::create("hen", scene);
            hen->addComponent<Rigidbody2D>(BodyType::Kinematic);
            GameObject::create("beak", &hen->transform())->addComponent<BoxCollider2D>();
        });
        scenes().loadSceneNow(1);
        GameObject* keeper = circle("keeper", {3, 0, 0});
        keeper->addComponent<Rigidbody2D>()->setVelocity({1, 0});
        keeper->dontDestroyOnLoad();
        GameObject* sleeper = box("sleeper");
        sleeper->addComponent<Rigidbody2D>()->setEnabled(false);
        step(5);
        circle("unsynced", {8, 0, 0});  // no sync has made its fixture yet

        // The world outlives the scenes: the last components may still ask it things.
        int asked = 0;
        // The hook writes to asked by reference, so the keeper has to die before this pass ends;
        // engine.reset() below sees to that.
        keeper->addComponent<Hooks>()->onDestroyed = [&] {
            engine::Physics2D::overlapPoint({0, 0});
            ++asked;
        };
        if (quitFirst) engine->quit();
        engine.reset();
        // Exactly one call in both passes: quitting first must neither skip the keeper's onDestroy
        // nor run it twice.
        EXPECT_EQ(asked, 1);
    }
}

}  // namespace
}  // namespace physicstest
