/*
 * Sends injected touches through engine frames into the field's click dispatcher and compares the
 * calls the actors get with a journal they share. A touch that begins is cast once for each layer
 * mask in maskArr; the actor found is held, and later moves and the release go to it without a new
 * pick. The tests cover what changes that held actor: masks, the input lock, cancelled touches,
 * reselecting, hand-over, destruction and widgets on top. The last part calls the static queries
 * directly, with no touch at all. Screen positions are computed from the main camera, so SetUp
 * creates it before anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace toolkit_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using toolkit::InputClickSystem2D;

constexpr int kChickenLayer = 8;
constexpr int kEggLayer = 9;

// Equality compares the text and the exact position. That works without a tolerance because
// expected positions come from the same screen() call that feeds the touch.
struct Call {
    std::string what;  // "<actor>.down", ".drag", ".up"
    Vec2 pos;
    bool operator==(const Call&) const = default;
};

// A field actor that writes every call it gets into a shared journal.
struct Actor : engine::Component, toolkit::IClickSelect {
    std::vector<Call>* journal = nullptr;
    void clickDown(Vec2 p) override { journal->push_back({gameObject().name() + ".down", p}); }
    void clickDrag(Vec2 p) override { journal->push_back({gameObject().name() + ".drag", p}); }
    void clickUp(Vec2 p) override { journal->push_back({gameObject().name() + ".up", p}); }
};

// A collider with no actor, as a plain piece of scenery would have.
struct Scenery : engine::Component {};

class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The default camera: world (0, 0) at the screen centre, 100 pixels per unit.
        engine::GameObject::create("Camera")->addComponent<engine::Camera>();
        sys = engine::GameObject::create("Input")->addComponent<InputClickSystem2D>();
        // Just the chicken layer is asked by default; a test that wants eggs picked has to widen
        // maskArr itself.
        sys->maskArr = {engine::LayerMask::of({kChickenLayer})};
    }

    // The collider is one unit wide and centred on the position, so an actor at (1, 2) covers x
    // from 0.5 to 1.5 and y from 1.5 to 2.5.
    Actor* actor(const std::string& name, Vec3 at, int layer = kChickenLayer) {
        auto* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->transform().setLocalPosition(at);
        go->addComponent<engine::BoxCollider2D>(Vec2{1, 1});
        auto* a = go->addComponent<Actor>();
        a->journal = &calls;
        return a;
    }
    // Needs the camera made in SetUp, so it cannot be used before that has run.
    static Vec2 screen(Vec3 world) { return engine::Camera::main()->worldToScreen(world); }
    // One phase per frame: the step lets the dispatcher handle this phase before the next one is
    // injected.
    void touch(TouchPhase phase, Vec2 at) {
        engine::Input::get().injectTouch(phase, at);
        eng().step(1.0f / 60.0f);
    }
    void frame() { eng().step(1.0f / 60.0f); }

    InputClickSystem2D* sys = nullptr;
    std::vector<Call> calls;
};

TEST_F(TouchTest, TouchPicksDragsAndReleasesTheActorUnderIt) {
    Actor* hen = actor("Hen", {1, 2});
    // Both points lie inside the hen's box, 0.2 and 0.3 units apart on the two axes.
    const Vec2 at = screen({1, 2}), to = screen({1.2f, 2.3f});
    touch(TouchPhase::Began, at);
    EXPECT_EQ(sys->selectObj(), hen);
    frame();  // the finger rests
    touch(TouchPhase::Moved, to);
    touch(TouchPhase::Ended, to);
    // Four frames give three entries. The resting frame adds no drag, and the release adds an up
    // at its own position with no extra drag before it.
    EXPECT_EQ(calls, (std::vector<Call>{{"Hen.down", at}, {"Hen.drag", to}, {"Hen.up", to}}));
    EXPECT_EQ(sys->selectObj(), nullptr);
}

TEST_F(TouchTest, TouchOnEmptyGroundLogsOnceAndLaterPhasesDoNothing) {
    actor("Hen", {3, 3});
    touch(TouchPhase::Began, screen({0, 0}));
    touch(TouchPhase::Moved, screen({3, 3}));  // over the hen, but this touch picked nothing
    touch(TouchPhase::Ended, screen({3, 3}));
    // A single log line shows that the move and the release did not try to pick again.
    EXPECT_EQ(log().count("클릭된거 없음"), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sys->selectObj(), nullptr);
}

TEST_F(TouchTest, OnlyTheMasksLayersAndActorsCount) {
    actor("Egg", {0, 0}, kEggLayer);  // under the finger, but on a layer that is not asked
    // The rock is on the asked layer and under the finger, but its component is no IClickSelect,
    // so the pick still counts as empty and logs.
    auto* rock = engine::GameObject::create("Rock");
    rock->setLayer(kChickenLayer);
    rock->addComponent<engine::BoxCollider2D>(Vec2{1, 1});
    rock->addComponent<Scenery>();
    touch(TouchPhase::Began, screen({0, 0}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log().count("클릭된거 없음"), 1);
}

TEST_F(TouchTest, FirstActorInHitOrderIsPicked) {
    // Hits are ordered by depth, not by creation: Leaf at 0, Front at 1, Back at 2. The leaf is
    // passed over for lack of an actor, Front is taken, and the walk stops before Back.
    actor("Back", {0, 0, 2});
    actor("Front", {0, 0, 1});                        // made later, but nearer the camera
    auto* leaf = engine::GameObject::create("Leaf");  // nearest of all, but no actor
    leaf->setLayer(kChickenLayer);
    leaf->transform().setLocalPosition({0, 0, 0});
    leaf->addComponent<engine::BoxCollider2D>(Vec2{1, 1});
    touch(TouchPhase::Began, screen({0, 0}));
    EXPECT_EQ(calls, (std::vector<Call>{{"Front.down", screen({0, 0})}}));
}

TEST_F(TouchTest, EveryMaskIsTriedAndTheLastFindingOneHolds) {
    actor("Hen", {0, 0}, kChickenLayer);
    Actor* egg = actor("Egg", {0, 0}, kEggLayer);
    // Three casts for one touch: the first mask finds the hen, layer 31 finds nothing, and the
    // third finds the egg. Each find gets its down call and replaces the one before it, so later
    // phases belong to the egg.
    sys->maskArr = {engine::LayerMask::of({kChickenLayer}), engine::LayerMask::of({31}),
                    engine::LayerMask::of({kEggLayer})};
    const Vec2 at = screen({0, 0});
    touch(TouchPhase::Began, at);
    EXPECT_EQ(calls, (std::vector<Call>{{"Hen.down", at}, {"Egg.down", at}}));
    EXPECT_EQ(log().count("클릭된거 없음"), 1);  // the empty middle mask
    EXPECT_EQ(sys->selectObj(), egg);
}

TEST_F(TouchTest, InputDownCallRunsAtEveryPickBeforeTheCasts) {
    actor("Hen", {0, 0});
    int runs = 0;
    // The listener writes to the same journal as the actors, which makes its order relative to
    // Hen.down visible.
    sys->inputDownCall.add([&] {
        ++runs;
        calls.push_back({"inputDown", {}});
    });
    touch(TouchPhase::Began, screen({0, 0}));
    touch(TouchPhase::Moved, screen({0.1f, 0}));
    touch(TouchPhase::Ended, screen({0.1f, 0}));
    touch(TouchPhase::Began, screen({5, 5}));  // empty ground is a pick too
    // One run for each touch that began, two here; the move and the release between them do not
    // count.
    EXPECT_EQ(runs, 2);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "inputDown");
    EXPECT_EQ(calls[1].what, "Hen.down");
}

TEST_F(TouchTest, WhileLockedTheReleaseIsLost) {
    Actor* hen = actor("Hen", {0, 0});
    touch(TouchPhase::Began, screen({0, 0}));
    // Locked after the press, so an actor is already held. The phases that arrive now are dropped,
    // not queued: the frame after unlocking delivers no late release and the hen stays held.
    sys->isInputLock = true;
    touch(TouchPhase::Moved, screen({1, 0}));
    touch(TouchPhase::Ended, screen({1, 0}));
    sys->isInputLock = false;
    frame();
    EXPECT_EQ(calls.size(), 1u);  // only the press
    EXPECT_EQ(sys->selectObj(), hen);
}

TEST_F(TouchTest, CancelledTouchKeepsTheActorAndANewTouchReplacesItSilently) {
    Actor* hen = actor("Hen", {0, 0});
    Actor* rooster = actor("Rooster", {3, 0});
    touch(TouchPhase::Began, screen({0, 0}));
    touch(TouchPhase::Canceled, screen({0, 0}));
    EXPECT_EQ(sys->selectObj(), hen);

    touch(TouchPhase::Began, screen({3, 0}));
    EXPECT_EQ(sys->selectObj(), rooster);
    // The complete journal is two presses. Neither the cancel nor the replacement sent the hen an
    // up, so an actor cannot count on every down being followed by one.
    EXPECT_EQ(calls,
              (std::vector<Call>{{"Hen.down", screen({0, 0})}, {"Rooster.down", screen({3, 0})}}));
}

TEST_F(TouchTest, ReselectPicksWhatIsUnderAMovingFingerAtTheNextFrame) {
    actor("Egg", {0, 0});
    actor("Hen", {2, 0});
    touch(TouchPhase::Began, screen({0, 0}));
    touch(TouchPhase::Moved, screen({2, 0}));
    // Lets go of the held actor at once, but the new pick waits for the next frame's touch and
    // uses that touch's position. The hen is therefore pressed at 2.1, not at 2.0 where the
    // request was made.
    sys->reSelectObj();
    EXPECT_EQ(sys->selectObj(), nullptr);
    touch(TouchPhase::Moved, screen({2.1f, 0}));
    EXPECT_FALSE(sys->isReselect);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Call{"Hen.down", screen({2.1f, 0})}));
    touch(TouchPhase::Ended, screen({2.1f, 0}));
    EXPECT_EQ(calls.back().what, "Hen.up");
}

TEST_F(TouchTest, HandOverOperations) {
    Actor* egg = actor("Egg", {0, 0});
    Actor* floor = actor("Floor", {5, 5});
    const Vec2 at = screen({0, 0});

    sys->cancleSelectObj();  // nothing held: nothing happens
    EXPECT_TRUE(calls.empty());

    touch(TouchPhase::Began, at);
    // Hands over without a cast: the floor lies at (5, 5), far from the finger, and still gets a
    // down at the finger's position.
    sys->changeSelectObj(floor);  // the egg hears nothing; the floor gets the pointer
    EXPECT_TRUE(sys->checkSelectObj(floor));
    EXPECT_FALSE(sys->checkSelectObj(egg));
    // The up sent by a cancel carries (100, 0), not the finger's position, so an actor must not
    // read it as the place where the finger lifted.
    sys->cancleSelectObj();
    EXPECT_EQ(calls,
              (std::vector<Call>{{"Egg.down", at}, {"Floor.down", at}, {"Floor.up", {100, 0}}}));
    EXPECT_EQ(sys->selectObj(), nullptr);

    // Hand-over also works while nothing is held. It gives the egg a second down, which stays the
    // last entry if the reset and the release are silent.
    sys->changeSelectObj(egg);
    sys->resetSelectObj();
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(calls.back().what, "Egg.down");  // reset made no call and the end had no one
}

TEST_F(TouchTest, ADestroyedActorIsNoLongerHeld) {
    Actor* hen = actor("Hen", {0, 0});
    touch(TouchPhase::Began, screen({0, 0}));
    engine::GameObject::destroy(&hen->gameObject());
    // Gives the engine a frame to carry out the destruction. From here on the hen pointer must not
    // be used, and the dispatcher has to report null, not the old address.
    frame();
    EXPECT_EQ(sys->selectObj(), nullptr);
    touch(TouchPhase::Moved, screen({1, 0}));
    touch(TouchPhase::Ended, screen({1, 0}));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TouchTest, TouchThatBeganOnAWidgetNeverReachesTheField) {
    actor("Hen", {0, 0});
    engine::Canvas* canvas = engine::Canvas::create();
    auto* rt = engine::RectTransform::create("Panel", &canvas->transform());
    rt->setSizeDelta({200, 200});
    rt->gameObject().addComponent<engine::Image>();  // centred: over the hen
    const Vec2 at = screen({0, 0});
    touch(TouchPhase::Began, at);
    ASSERT_TRUE(engine::EventSystem::get().touchBeganOverUI());
    touch(TouchPhase::Moved, screen({0.2f, 0}));
    touch(TouchPhase::Ended, screen({0.2f, 0}));
    EXPECT_TRUE(calls.empty());
    // No log line either, so the touch was turned away before any cast. A cast that merely found
    // nothing would have logged.
    EXPECT_EQ(log().count("클릭된거 없음"), 0);

    // The same point reaches the hen once the panel is off, which shows that the widget alone was
    // blocking it.
    rt->gameObject().setActive(false);
    touch(TouchPhase::Began, at);
    EXPECT_EQ(calls.size(), 1u);
}

// ---- the static queries the actors use

class QueryTest : public TouchTest {};

TEST_F(QueryTest, RayAndCircleFindCollidersOnTheMasksLayers) {
    actor("Hen", {0, 0}, kChickenLayer);
    actor("Egg", {1.55f, 0}, kEggLayer);  // its edge is 1.05 from the origin
    const auto names = [](const std::vector<engine::Collider2D*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits)
            out.push_back(c->gameObject().name());
        return out;
    };
    const auto both = engine::LayerMask::of({kChickenLayer, kEggLayer});
    const Vec2 origin = screen({0, 0});
    // The hen covers x from -0.5 to 0.5 and the egg starts at 1.05, so a ray at the origin meets
    // the hen alone, although both layers are asked.
    EXPECT_EQ(names(InputClickSystem2D::clickRay2D(origin, both)), std::vector<std::string>{"Hen"});
    EXPECT_TRUE(InputClickSystem2D::clickRay2D(origin, engine::LayerMask::of({kEggLayer})).empty());
    const Vec2 nearEgg = screen({0.98f, 0});  // 0.07 from the egg, 0.48 from the hen
    // The radius is in world units, not pixels: 0.1 covers the gap of 0.07 to the egg but not the
    // 0.48 to the hen, while 0.5 covers both.
    EXPECT_EQ(names(InputClickSystem2D::clickRayCircle2D(nearEgg, both, 0.1f)),
              std::vector<std::string>{"Egg"});
    // Only the number of hits is compared, so no order between the two is fixed here.
    EXPECT_EQ(names(InputClickSystem2D::clickRayCircle2D(nearEgg, both, 0.5f)).size(), 2u);
    EXPECT_TRUE(
        InputClickSystem2D::clickRayCircle2D(nearEgg, engine::LayerMask::of({kChickenLayer}), 0.1f)
            .empty());
}

TEST_F(QueryTest, SelectActionTakesTheFirstAcceptedHitOrRunsTheElse) {
    Actor* a = actor("A", {0, 0});
    Actor* b = actor("B", {0, 0});
    auto* rock = engine::GameObject::create("Rock");
    rock->addComponent<engine::BoxCollider2D>(Vec2{1, 1});
    // Built by hand because both actors sit on one spot, where a cast would leave their order
    // open. The rock comes first and has no Actor, so it must be passed over even when everything
    // is accepted.
    std::vector<engine::Collider2D*> hits{rock->getComponent<engine::Collider2D>(),
                                          a->gameObject().getComponent<engine::Collider2D>(),
                                          b->gameObject().getComponent<engine::Collider2D>()};
    const struct {
        const char* name;
        std::function<bool(Actor&)> check;
        std::string taken;  // "" when the else ran
    } cases[] = {
        {"accept all", {}, "A"},
        {"skip A", [](Actor& x) { return x.gameObject().name() != "A"; }, "B"},
        {"none", [](Actor&) { return false; }, ""},
    };
    // In "skip A" the rock is passed over, A is refused and B is taken, so the else stays quiet.
    // In "none" both actors are refused, taken stays empty and the else runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string taken;
        bool elseRan = false;
        InputClickSystem2D::clickSelectAction<Actor>(
            hits, c.check, [&](Actor& x) { taken = x.gameObject().name(); },
            [&] { elseRan = true; });
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(elseRan, c.taken.empty());
    }
}

}  // namespace
}  // namespace toolkit_test
