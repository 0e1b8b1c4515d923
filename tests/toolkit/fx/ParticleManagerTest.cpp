/*
 * Plays the pooled effects: icons that fly between two places, rings that follow a chicken, bursts
 * and floating egg counts. A test calls the effect on the manager, steps frames of 1/64 s and
 * reads the pool, where the active items show what is playing and the pool's size shows whether
 * items were reused or newly made. Positions are compared with a small tolerance and times with a
 * window of one frame. Parents are checked too, since interface effects must sit under the effect
 * canvas to draw above the screens.
 */
#include "toolkit/fx/ParticleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/fx/EffectTemplates.h"
#include "toolkit/fx/FxTestSupport.h"

namespace toolkit_test {
namespace {

using engine::GameObject;
using engine::Vec3;
using toolkit::ParticleManager;
using toolkit::PoolChild;

// Compares axis by axis, and a difference of exactly eps already counts as apart.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

class ParticleManagerTest : public FxTest {
  protected:
    void SetUp() override {
        FxTest::SetUp();
        fx = ParticleManager::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use fx without
        // checking it.
        ASSERT_NE(fx, nullptr);
    }
    GameObject* node(const char* name, Vec3 at) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(at);
        return go;
    }
    ParticleManager* fx = nullptr;
};

// ---- flying icons ----

// What a throw looks like after each frame, with the time it has flown counted the way the
// routine counts it: its first step takes the frame time of the frame it was called in.
struct Flight {
    // Stays -1 for an icon never seen at the end, which then fails the lower bound of a landing
    // check.
    std::vector<float> arrival;   // per icon: elapsed time of the first frame it was at the end
    float vanishFrameStart = -1;  // elapsed time at the start of the frame the icons went off
    int icons = 0;
};

class ThrowTest : public ParticleManagerTest {
  protected:
    // Throws coins from the origin to (4, 2, 0) and watches them frame by frame. The loop ends
    // when the icons go off, or after maxFrames; in the second case vanishFrameStart stays -1 and
    // the caller's lower bound fails.
    Flight fly(int count, float time, int maxFrames = 200) {
        GameObject* a = node("Start", {0, 0, 0});
        GameObject* b = node("End", {4, 2, 0});
        // Goes back one frame because the throw's first step already uses the current frame time.
        // After one step() the elapsed time is therefore 2/64 s, not 1/64 s.
        const double callStart = eng().time().time - eng().time().deltaTime;
        fx->coinThrowEffectCall(count, time, &a->transform(), &b->transform());
        Flight f;
        // Taken straight after the call, while the icons are active; an icon's index here is also
        // its place in the leaving order, which the landing times depend on.
        auto icons = fx->coinThrowPool.getActiveList();
        f.icons = static_cast<int>(icons.size());
        f.arrival.assign(icons.size(), -1);
        for (int frame = 0; frame < maxFrames; ++frame) {
            step();
            const float elapsed = static_cast<float>(eng().time().time - callStart);
            if (fx->coinThrowPool.getActiveCount() == 0) {
                // The pool is found empty at the end of a frame, so one frame is taken off to get
                // the time at which that frame began.
                f.vanishFrameStart = elapsed - kDt;
                break;
            }
            // Only the first arrival is recorded; an icon waits at the end until the group goes
            // off and would otherwise overwrite its time.
            for (std::size_t i = 0; i < icons.size(); ++i)
                if (f.arrival[i] < 0 && near(icons[i]->transform().position(), {4, 2, 0}))
                    f.arrival[i] = elapsed;
        }
        return f;
    }
};

TEST_F(ThrowTest, FiftyCoinsFlyAsTwentyForSevenTenthsOfASecond) {
    // A throw is capped at 20 icons. The 0.7 s falls at 44.8 frames, so the first frame to start
    // after it is the 45th, at 0.703 s, inside the window checked below.
    const Flight f = fly(50, 0.1f);
    EXPECT_EQ(f.icons, 20);
    EXPECT_EQ(fx->coinThrowPool.pool().size(), 20u);
    // 0.1 + 20 x 0.03: the icons go off in the first frame that starts at or after it.
    EXPECT_GE(f.vanishFrameStart, 0.7f);
    EXPECT_LT(f.vanishFrameStart, 0.7f + kDt);
}

TEST_F(ThrowTest, TenIconsLeaveAndLandThreeHundredthsApart) {
    const Flight f = fly(10, 0.1f);
    // Landing time is the flight time plus 0.03 s for each icon ahead: icon 4 lands at 0.1 + 4 x
    // 0.03 = 0.22 s and is first seen there at 15/64 = 0.234 s. The group goes off at 0.1 + 10 x
    // 0.03 = 0.4 s.
    ASSERT_EQ(f.icons, 10);
    // Each icon lands in the first frame whose elapsed time reaches its landing time.
    const std::pair<int, float> landings[] = {{0, 0.1f}, {1, 0.13f}, {4, 0.22f}, {9, 0.37f}};
    for (auto [icon, at] : landings) {
        SCOPED_TRACE(icon);
        EXPECT_GE(f.arrival[static_cast<std::size_t>(icon)], at);
        EXPECT_LT(f.arrival[static_cast<std::size_t>(icon)], at + kDt);
    }
    EXPECT_GE(f.vanishFrameStart, 0.4f);
    EXPECT_LT(f.vanishFrameStart, 0.4f + kDt);
}

TEST_F(ThrowTest, IconsStartAtTheStartTurnedAnyWayAndFollowAMovingEnd) {
    GameObject* a = node("Start", {-2, 0, 0});
    GameObject* b = node("End", {2, 0, 0});
    fx->eggThrowEffectCall(5, 1.0f, &a->transform(), &b->transform());
    auto icons = fx->eggThrowPool.getActiveList();
    ASSERT_EQ(icons.size(), 5u);
    // Becomes true as soon as one icon's angle differs from that of the first.
    bool turned = false;
    for (PoolChild* icon : icons) {
        const float r = icon->transform().rotation();
        EXPECT_GE(r, -360.0f);
        EXPECT_LE(r, 360.0f);
        turned |= r != icons[0]->transform().rotation();
        // Under the effect canvas, so they draw above the screens they fly between.
        EXPECT_TRUE(icon->transform().isChildOf(fx->effectCanvas()));
    }
    EXPECT_TRUE(turned);
    // Before any frame has passed only the first has moved, by one frame's worth.
    EXPECT_TRUE(near(icons[4]->transform().position(), {-2, 0, 0}));

    // The end moves while the icons are in the air, so landing at the new place shows that they
    // read its position as they fly, not once at the call.
    step(10);
    b->transform().setPosition({2, 3, 0});
    step(61);  // 1.125 s: the last landed at 1.12, the group goes off at 1.15
    for (PoolChild* icon : icons)
        EXPECT_TRUE(near(icon->transform().position(), {2, 3, 0}));
    EXPECT_EQ(fx->eggThrowPool.getActiveCount(), 5);
    // Reaches 77/64 = 1.203 s, past the 1.15 s at which the group goes off.
    step(5);
    EXPECT_EQ(fx->eggThrowPool.getActiveCount(), 0);
}

// A counter that an animation moves late in the frame, after the updates.
struct LateMover : engine::Component {
    void lateUpdate() override {
        transform().setPosition(transform().position() + Vec3{0.25f, 0, 0});
    }
};

TEST_F(ThrowTest, IconsWaitingToLeaveSitOnAStartThatMovesLateInTheFrame) {
    GameObject* a = node("Start", {0, 0, 0});
    GameObject* b = node("End", {1, 0, 0});
    a->addComponent<LateMover>();
    fx->coinThrowEffectCall(20, 0.1f, &a->transform(), &b->transform());
    PoolChild* last = fx->coinThrowPool.getActiveList().back();  // leaves after 0.57 s
    // Five steps reach 6/64 = 0.094 s, far short of the 0.57 s at which the last icon leaves.
    for (int i = 0; i < 5; ++i) {
        step();
        ASSERT_EQ(fx->coinThrowPool.getActiveCount(), 20);
        // Checked after the late updates. An icon placed before the start moved would lag by 0.25,
        // far more than the tolerance of 0.001.
        EXPECT_TRUE(near(last->transform().position(), a->transform().position()));
    }
}

TEST_F(ThrowTest, ALaterThrowReusesTheIconsOfAnEndedOne) {
    GameObject* a = node("Start", {0, 0, 0});
    GameObject* b = node("End", {1, 0, 0});
    // Three icons are still flying when two more are asked for, so none is free and the pool grows
    // to five.
    fx->rareThrowEffectCall(3, 0.1f, &a->transform(), &b->transform());
    fx->rareThrowEffectCall(2, 0.1f, &a->transform(), &b->transform());  // while the first flies
    EXPECT_EQ(fx->rareThrowPool.pool().size(), 5u);
    // 30 frames are 0.47 s; the throws end after 0.19 s and 0.16 s, so all five icons are free and
    // the throw of four makes no new one.
    step(30);
    ASSERT_EQ(fx->rareThrowPool.getActiveCount(), 0);
    fx->rareThrowEffectCall(4, 0.1f, &a->transform(), &b->transform());
    EXPECT_EQ(fx->rareThrowPool.pool().size(), 5u);
    EXPECT_EQ(fx->rareThrowPool.getActiveCount(), 4);
}

// ---- merge-candidate rings ----

class RingTest : public ParticleManagerTest {
  protected:
    // Asks the pool anew at each call, so a test sees the rings as they are at that moment.
    std::vector<PoolChild*> rings() { return fx->chickenSelectPool.getActiveList(); }
};

TEST_F(RingTest, ASecondRingOnTheSameChickenReplacesTheFirst) {
    GameObject* chicken = node("Chicken", {1, 1, 0});
    fx->chickenSelectParticleCall(&chicken->transform());
    PoolChild* first = rings().at(0);
    fx->chickenSelectParticleCall(&chicken->transform());
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(fx->selectRing(chicken->transform()), rings()[0]);
    // The first ring, switched off, was the free item the second call took.
    EXPECT_EQ(rings()[0], first);
    // Holds only if the old ring is switched off before the new one is taken; the other way round
    // the pool would grow to two.
    EXPECT_EQ(fx->chickenSelectPool.pool().size(), 1u);
}

TEST_F(RingTest, TheRingFollowsItsChickenUntilSwitchedOff) {
    GameObject* chicken = node("Chicken", {1, 1, 0});
    GameObject* other = node("Other", {-1, 1, 0});
    fx->chickenSelectParticleCall(&chicken->transform());
    fx->chickenSelectParticleCall(&other->transform());
    ASSERT_EQ(rings().size(), 2u);
    chicken->transform().setPosition({3, -2, 0});
    // The ring takes up its chicken's new position during a frame, so one has to pass before the
    // check.
    step();
    PoolChild* ring = fx->selectRing(chicken->transform());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(near(ring->transform().position(), {3, -2, 0}));

    fx->chickenSelectOff(&chicken->transform());
    EXPECT_EQ(rings().size(), 1u);
    EXPECT_EQ(fx->selectRing(chicken->transform()), nullptr);
    EXPECT_NE(fx->selectRing(other->transform()), nullptr);
}

TEST_F(RingTest, SwitchingOffAChickenWithoutARingDoesNothing) {
    GameObject* chicken = node("Chicken", {0, 0, 0});
    GameObject* other = node("Other", {2, 0, 0});
    fx->chickenSelectOff(&chicken->transform());  // never had one
    // Switching off must not create a ring either.
    EXPECT_TRUE(fx->chickenSelectPool.pool().empty());

    fx->chickenSelectParticleCall(&chicken->transform());
    fx->chickenSelectOff(&chicken->transform());
    fx->chickenSelectParticleCall(&other->transform());  // takes the ring just freed
    // The ring this chicken once had now belongs to the other one. A link kept from the first use
    // would switch off the wrong chicken's ring.
    fx->chickenSelectOff(&chicken->transform());         // already off
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(fx->selectRing(other->transform()), rings()[0]);
}

TEST_F(RingTest, ARingSwitchedOffBehindTheManagersBackIsNotTakenFromItsNewChicken) {
    GameObject* chicken = node("Chicken", {0, 0, 0});
    GameObject* other = node("Other", {2, 0, 0});
    fx->chickenSelectParticleCall(&chicken->transform());
    // The manager is not told, so whatever it remembers about this chicken is out of date when the
    // same ring goes to the other one.
    rings().at(0)->gameObject().setActive(false);  // e.g. a teardown of its parent list
    fx->chickenSelectParticleCall(&other->transform());
    ASSERT_EQ(rings().size(), 1u);
    fx->chickenSelectOff(&chicken->transform());
    fx->chickenSelectParticleCall(&chicken->transform());
    // The chicken gets a second ring, instead of taking back the one that now follows the other
    // chicken.
    EXPECT_EQ(rings().size(), 2u);
    EXPECT_NE(fx->selectRing(other->transform()), nullptr);
}

// ---- bursts ----

TEST_F(ParticleManagerTest, BurstsPlayWhereAskedAndSwitchThemselvesOff) {
    using toolkit::EffectTemplates;
    // One row for each burst: how to start it, which pool it comes from and how many seconds it
    // lives. The call and the pool must belong to the same effect, as the checks read the pool
    // right after the call. The pool is returned by reference so that its live state is read.
    struct Case {
        const char* name;
        std::function<void(ParticleManager&, Vec3)> call;
        std::function<ParticleManager::EffectPool&(ParticleManager&)> pool;
        float life;
    };
    const Case cases[] = {{"merge", [](ParticleManager& m, Vec3 at) { m.mergeParticleCall(at); },
                           [](ParticleManager & m) -> auto& {return m.mergePool;
}
, EffectTemplates::kMergeLife
}  // namespace
, {"new chicken", [](ParticleManager& m, Vec3 at) { m.chickenCreateParticleCall(at); },
   [](ParticleManager& m) -> auto& {return m.chickenCreatePool;
}  // namespace toolkit_test
, EffectTemplates::kChickenCreateLife
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& pool = c.pool(*fx);
    c.call(*fx, {1, 2, 0});
    c.call(*fx, {-1, 0, 0});
    auto live = pool.getActiveList();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_TRUE(near(live[0]->transform().position(), {1, 2, 0}));
    EXPECT_EQ(live[0]->transform().parent(), &fx->transform());
    step();
    // Added up over the children, as the particle systems may sit on objects below the burst's
    // root.
    int particles = 0;
    for (auto* ps : live[0]->gameObject().getComponentsInChildren<engine::ParticleSystem>())
        particles += ps->particleCount();
    EXPECT_GT(particles, 0);

    // The cast drops the part of a frame, and the extra one makes sure the whole life has passed.
    step(static_cast<int>(c.life / kDt) + 1);
    EXPECT_EQ(pool.getActiveCount(), 0);
    c.call(*fx, {0, 0, 0});
    EXPECT_EQ(pool.pool().size(), 2u);  // a free burst is reused
}
}

TEST_F(ParticleManagerTest, AnUpgradeBurstStaysOnItsButtonWhileTheListScrolls) {
    auto* hud = engine::Canvas::create("Menu");
    auto* content = engine::RectTransform::create("Content", &hud->rectTransform());
    auto* buttonA = engine::RectTransform::create("ButtonA", content);
    auto* buttonB = engine::RectTransform::create("ButtonB", content);
    // The buttons stand 400 apart, so a burst that followed the wrong one would be clearly out of
    // place.
    buttonA->setAnchoredPosition({0, 200});
    buttonB->setAnchoredPosition({0, -200});

    fx->upgradeParticleCall(&buttonA->transform());
    PoolChild* burst = fx->upgradePool.getActiveItem();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->transform().isChildOf(fx->effectCanvas()));
    // Only the parent moves; the buttons keep their own anchored positions, so the burst has to
    // follow the resulting position on screen.
    content->setAnchoredPosition({0, 350});  // scrolled
    step();
    EXPECT_TRUE(near(burst->transform().position(), buttonA->transform().position()));

    // Reused on another button, it follows only that one.
    step(static_cast<int>(toolkit::EffectTemplates::kUpgradeLife / kDt) + 1);
    ASSERT_EQ(fx->upgradePool.getActiveCount(), 0);
    fx->upgradeParticleCall(&buttonB->transform());
    ASSERT_EQ(fx->upgradePool.getActiveItem(), burst);
    // A second entry would mean that the follower for the first button is still attached and sets
    // the position as well in each frame.
    EXPECT_EQ(burst->updateCall.size(), 1u);
    content->setAnchoredPosition({0, -100});
    step();
    EXPECT_TRUE(near(burst->transform().position(), buttonB->transform().position()));
}

TEST_F(ParticleManagerTest, InterfaceEffectsDrawAboveTheScreens) {
    auto* menu = engine::Canvas::create("Menu");
    menu->setSortingOrder(10);
    auto* panel = engine::RectTransform::create("Panel", &menu->rectTransform());
    // The panel needs something to draw, or it would have no command in the draw list to compare
    // with.
    panel->gameObject().addComponent<engine::Image>();
    fx->upgradeParticleCall(&panel->transform());
    step();
    // Commands are drawn in list order, so a higher index lies on top.
    const engine::DrawList& list = engine::RenderService::get().buildDrawList();
    int panelAt = -1, firstSparkle = -1;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const engine::Component* owner = list.commands[i].owner;
        if (!owner) continue;
        if (&owner->gameObject() == &panel->gameObject()) panelAt = static_cast<int>(i);
        // The first particle command is the lowest one; if that lies above the panel, so do the
        // rest.
        if (owner->gameObject().name() == "Particle" && firstSparkle < 0)
            firstSparkle = static_cast<int>(i);
    }
    ASSERT_GE(panelAt, 0);
    ASSERT_GE(firstSparkle, 0);
    EXPECT_GT(firstSparkle, panelAt);
}

// ---- floating egg counts ----

TEST_F(ParticleManagerTest, AnEggCountRisesAndFadesUnderItsParent) {
    auto* hud = engine::Canvas::create("Hud");
    auto* layer = engine::RectTransform::create("EggTextLayer", &hud->rectTransform());
    // Must be set before the call, since the count is put under its parent when it starts.
    fx->eggTextParentTran = &layer->gameObject();

    fx->eggTextParticleCall({1, -2, 0}, "+5");
    PoolChild* item = fx->eggTextPool.getActiveItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &layer->transform());
    auto* text = item->gameObject().getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+5");
    EXPECT_TRUE(near(item->transform().position(), {1, -2, 0}));
    EXPECT_EQ(item->transform().localScale(), (Vec3{1, 1, 1}));
    // Read before a frame passes, so this is the full strength that a reused count has to come
    // back to.
    const float alpha = text->color().a;

    step(30);
    EXPECT_GT(item->transform().position().y, -2.0f);
    EXPECT_LT(text->color().a, alpha);
    // Added to the 30 frames already stepped, so the whole life has certainly passed.
    step(static_cast<int>(toolkit::EffectTemplates::kEggTextLife / kDt));
    EXPECT_EQ(fx->eggTextPool.getActiveCount(), 0);

    // Reused: a new text, back at full strength, scale reset.
    item->transform().setLocalScale({3, 3, 1});
    fx->eggTextParticleCall({0, 0, 0}, "+12");
    ASSERT_EQ(fx->eggTextPool.getActiveItem(), item);
    EXPECT_EQ(text->text(), "+12");
    // The component belongs to the reused item, so the pointer found earlier still shows the new
    // text and colour.
    EXPECT_EQ(text->color().a, alpha);
    EXPECT_EQ(item->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ParticleManagerTest, WithoutATextParentEggCountsGoOnTheEffectCanvas) {
    // No parent has been assigned in this test, so the count falls back to the effect canvas.
    fx->eggTextParticleCall({0, 0, 0}, "+1");
    PoolChild* item = fx->eggTextPool.getActiveItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &fx->effectCanvas());
}

TEST_F(ParticleManagerTest, EveryEffectPictureIsShipped) {
    using namespace toolkit::fxsprite;
    for (const char* name : {kSparkle, kStar, kPuff, kRing, kCoin, kEgg, kGem}) {
        SCOPED_TRACE(name);
        engine::SpritePtr s = engine::Sprite::load(name);
        // Getting a sprite does not prove that the picture was found, so the placeholder mark is
        // checked as well. The names are looked up in the asset folder set in FxTest::SetUp.
        EXPECT_FALSE(s->isPlaceholder());
        EXPECT_GT(s->pixelSize().x, 0);
    }
}

}  // namespace
}  // namespace toolkit_test
