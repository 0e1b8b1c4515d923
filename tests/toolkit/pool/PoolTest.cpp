#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolChildCheck.h"
#include "toolkit/pool/PoolRef.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/singleton/RetiredObjects.h"

namespace toolkit_test {
namespace {

using toolkit::PoolingSystemComponent;
using toolkit::PoolingSystemSingle;

// Keeps its pool's count the way the game's eggs and chickens do: +1 at activation, -1 at
// deactivation unless the app is quitting.
struct TestEgg : engine::Component, toolkit::PoolChildCheck {
    // The answer given to the pool's Enable queries: an egg can be active and still not count as
    // on the field.
    bool onField = true;
    bool quitSeen = false;
    bool poolEnable() override { return onField; }
    void onEnable() override {
        // Looked up at each report instead of being stored, so after a reset the egg reports to
        // the pool registered now.
        auto* pool = PoolingSystemSingle<TestEgg>::Instance();
        pool->ActiveCount(pool->ActiveCount() + 1);
    }
    void onDisable() override {
        // The quit notice arrives before teardown switches the eggs off. Without this return each
        // egg would still subtract one, and two active eggs would take the count from 2 to 0.
        if (quitSeen) return;
        auto* pool = PoolingSystemSingle<TestEgg>::Instance();
        pool->ActiveCount(pool->ActiveCount() - 1);
    }
    void onApplicationQuit() override { quitSeen = true; }
};

// A plain pooled row that keeps no count.
struct TestRow : engine::Component {};
struct RowBadge : engine::Component {};

// The flag is the state a copy starts in. With false, the caller has to switch the item on, and
// until then the pool sees it as free.
engine::Prefab eggPrefab(bool active = false) {
    return {"Egg", active, [](engine::GameObject& go) { go.addComponent<TestEgg>(); }};
}
engine::Prefab rowPrefab(bool active = false) {
    return {"Row", active, [](engine::GameObject& go) { go.addComponent<TestRow>(); }};
}
// A broken template: its copies carry no item component.
const engine::Prefab kEmptyPrefab{"Empty", false, [](engine::GameObject&) {}};

template <class T>
void resetPool() {
    // Instance() makes a pool when none is registered, so asking HasInstance() first avoids
    // creating one just to reset it.
    if (PoolingSystemSingle<T>::HasInstance()) PoolingSystemSingle<T>::Instance()->ResetInstance();
}

class PoolTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A pool left registered by an earlier test would still list that test's items, and the
        // counts here would be off.
        resetPool<TestEgg>();
        resetPool<TestRow>();
        resetPool<toolkit::PoolChild>();
    }
    void TearDown() override {
        // The engine first: its teardown switches the eggs off, and they report to their pool.
        EngineTest::TearDown();
        // In the other order, the eggs' onDisable would ask for Instance() during teardown and
        // register a new pool for the next test to find.
        resetPool<TestEgg>();
        resetPool<TestRow>();
        resetPool<toolkit::PoolChild>();
    }
    PoolingSystemSingle<TestRow>& rows() { return *PoolingSystemSingle<TestRow>::Instance(); }
    // Takes a row and switches it on, as callers do.
    TestRow* takeRow(engine::Transform* parent = nullptr) {
        // The two overloads differ: with no parent argument a copy goes under the pool's own
        // parent, whereas an explicit null puts it at the scene root.
        TestRow* r = parent ? rows().newItem(rowPrefab(), parent) : rows().newItem(rowPrefab());
        r->gameObject().setActive(true);
        return r;
    }
};

TEST_F(PoolTest, SetUpMakesANamedParentAndNewItemsGoUnderIt) {
    auto& pool = rows();
    ASSERT_NE(pool.poolParent(), nullptr);
    EXPECT_EQ(pool.poolParent()->gameObject().name(), "TestRow_Pool");
    // The parent belongs to the scene that was active when the pool was made, so it disappears
    // with that scene.
    EXPECT_EQ(pool.poolParent()->gameObject().scene(), eng().scenes().activeScene());
    EXPECT_EQ(pool.ActiveCount(), 0);
    TestRow* r = pool.newItem(rowPrefab());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->transform().parent(), pool.poolParent());
    EXPECT_FALSE(r->gameObject().activeSelf());  // a copy keeps its template's state
}

TEST_F(PoolTest, TakingReusesTheFirstFreeItemElseCopies) {
    TestRow* first = takeRow();
    TestRow* second = takeRow();
    EXPECT_NE(first, second);
    EXPECT_EQ(rows().pool().size(), 2u);

    // Switching the item off is all it takes to give it back; there is no separate return call.
    first->gameObject().setActive(false);
    TestRow* again = rows().newItem(rowPrefab());
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->gameObject().activeSelf());  // taking never switches it on
    EXPECT_EQ(rows().pool().size(), 2u);
}

TEST_F(PoolTest, FreeItemKeepsItsParentUnlessTheParentIsChecked) {
    auto* listA = engine::GameObject::create("ListA");
    auto* listB = engine::GameObject::create("ListB");
    TestRow* row = takeRow(&listA->transform());
    row->gameObject().setActive(false);

    // The requested parent applies to new copies only. The free row is handed out as it is and
    // stays under ListA.
    EXPECT_EQ(rows().newItem(rowPrefab(), &listB->transform()), row);
    EXPECT_EQ(row->transform().parent(), &listA->transform());

    // This variant accepts a free item only if it already sits under the requested parent. The row
    // under ListA does not fit, so a copy is made; the next call asks for ListA and gets the row,
    // which leaves two entries.
    TestRow* inB = rows().newItemCheckParent(rowPrefab(), &listB->transform());
    EXPECT_NE(inB, row);
    EXPECT_EQ(inB->transform().parent(), &listB->transform());
    EXPECT_EQ(rows().newItemCheckParent(rowPrefab(), &listA->transform()), row);
    EXPECT_EQ(rows().pool().size(), 2u);
}

TEST_F(PoolTest, ItemsUnderAHiddenListAreStillTaken) {
    auto* list = engine::GameObject::create("List");
    TestRow* row = takeRow(&list->transform());
    list->setActive(false);  // the menu is closed; its rows stay in use
    // Free means that the item's own active flag is off. The row's flag is still on although its
    // list is hidden, so a copy is made.
    EXPECT_NE(rows().newItem(rowPrefab(), &list->transform()), row);
    // The hidden row still counts as active, while the new copy starts switched off and adds
    // nothing.
    EXPECT_EQ(rows().getActiveCount(), 1);
}

TEST_F(PoolTest, DestroyedItemsAreSkippedAtOnce) {
    TestRow* a = takeRow();
    TestRow* b = takeRow();
    a->gameObject().setActive(false);
    b->gameObject().setActive(false);
    engine::GameObject::destroy(&a->gameObject());
    // Still in memory until the end of the frame, but no longer offered.
    EXPECT_EQ(rows().newItem(rowPrefab()), b);
    EXPECT_EQ(rows().getUnActiveList(), std::vector<TestRow*>{b});
    eng().stepFrames(1);
    // The slot stays in the list and reads as empty, so later entries keep their positions and
    // every walk over the pool has to skip it.
    EXPECT_FALSE(rows().pool()[0]);
    EXPECT_EQ(rows().getUnActiveList(), std::vector<TestRow*>{b});
    EXPECT_EQ(rows().getActiveCount(), 0);
}

TEST_F(PoolTest, QueriesFollowPoolOrderAndActiveState) {
    auto& pool = rows();
    EXPECT_TRUE(pool.getActiveList().empty());
    EXPECT_TRUE(pool.getUnActiveList().empty());
    EXPECT_EQ(pool.getActiveItem(), nullptr);
    EXPECT_EQ(pool.getActiveCount(), 0);

    TestRow* a = takeRow();
    TestRow* b = takeRow();
    TestRow* c = takeRow();
    TestRow* d = takeRow();
    b->gameObject().addComponent<RowBadge>();
    RowBadge* badgeD = d->gameObject().addComponent<RowBadge>();
    a->gameObject().setActive(false);
    c->gameObject().setActive(false);

    EXPECT_EQ(pool.getActiveList(), (std::vector<TestRow*>{b, d}));
    EXPECT_EQ(pool.getUnActiveList(), (std::vector<TestRow*>{a, c}));
    EXPECT_EQ(pool.getActiveItem(), b);
    EXPECT_EQ(pool.getActiveCount(), 2);
    // Both b and d carry a badge. With b off, the typed list must hold d's badge alone, because it
    // looks at active items and returns the requested component from them.
    b->gameObject().setActive(false);
    EXPECT_EQ(pool.getActiveList<RowBadge>(), std::vector<RowBadge*>{badgeD});
    EXPECT_EQ(pool.getActiveItem(), d);
}

TEST_F(PoolTest, EnableQueriesAskEachItemsCheck) {
    auto& eggs = *PoolingSystemSingle<TestEgg>::Instance();
    EXPECT_TRUE(eggs.getActiveListEnable().empty());
    EXPECT_EQ(eggs.getActiveItemEnable(), nullptr);

    std::vector<TestEgg*> e;
    for (int i = 0; i < 4; ++i) {
        e.push_back(eggs.newItem(eggPrefab()));
        e.back()->gameObject().setActive(true);
    }
    e[0]->onField = false;  // flying to the basket
    e[2]->gameObject().setActive(false);
    // Item 0 is active but answers no, item 2 is off, so 1 and 3 remain, in pool order.
    EXPECT_EQ(eggs.getActiveListEnable(), (std::vector<TestEgg*>{e[1], e[3]}));
    EXPECT_EQ(eggs.getActiveItemEnable(), e[1]);
    e[1]->onField = false;
    EXPECT_EQ(eggs.getActiveItemEnable(), e[3]);

    // Items with no check never count as on the field.
    TestRow* row = takeRow();
    EXPECT_NE(row, nullptr);
    // The row is active, but TestRow does not implement PoolChildCheck, so there is no one to ask
    // and it is left out.
    EXPECT_TRUE(rows().getActiveListEnable().empty());
}

TEST_F(PoolTest, ActiveCountFollowsTheItemsReports) {
    auto& eggs = *PoolingSystemSingle<TestEgg>::Instance();
    int notices = 0;
    eggs.ActiveCountChange.add([&] { ++notices; });

    // At the scene root: quit() tears the scene down in one go, and the engine cannot yet
    // destroy a parent with children safely (KnownEngineBugTest).
    TestEgg* egg = eggs.newItem(eggPrefab(), nullptr);
    egg->gameObject().setActive(true);
    EXPECT_EQ(eggs.ActiveCount(), 1);
    egg->gameObject().setActive(false);
    EXPECT_EQ(eggs.ActiveCount(), 0);
    // One notice for each change: 0 to 1, then 1 to 0.
    EXPECT_EQ(notices, 2);

    // At exit the quit notice comes before the teardown switches the eggs off.
    for (int i = 0; i < 2; ++i)
        eggs.newItem(eggPrefab(), nullptr)->gameObject().setActive(true);
    ASSERT_EQ(eggs.ActiveCount(), 2);
    eng().quit();
    EXPECT_EQ(eggs.ActiveCount(), 2);
}

TEST_F(PoolTest, ResetGivesAFreshEmptyPoolInTheCurrentScene) {
    loadScene([](engine::Scene&) {});
    auto* old = PoolingSystemSingle<TestRow>::Instance();
    takeRow();
    old->ResetInstance();

    reloadScene();  // the scene that held the old pool's items is gone
    auto* fresh = PoolingSystemSingle<TestRow>::Instance();
    EXPECT_NE(fresh, old);
    // A pool made after the reset starts without the old entries and builds its own parent in the
    // scene active at that time.
    EXPECT_TRUE(fresh->pool().empty());
    EXPECT_EQ(fresh->getActiveCount(), 0);
    ASSERT_NE(fresh->poolParent(), nullptr);
    EXPECT_EQ(fresh->poolParent()->gameObject().scene(), eng().scenes().activeScene());
    // Reading the old pool is allowed here because no frame has begun since the reset; after a
    // step the pointer would be dead.
    EXPECT_EQ(old->poolParent(), nullptr);  // the old parent died with its scene
}

// What a reset leaves behind is freed: the old pool once the next frame begins (until then its
// caller may still read it), with everything it held.
TEST_F(PoolTest, AResetPoolIsFreedWhenTheNextFrameBegins) {
    loadScene([](engine::Scene&) {});
    auto* old = PoolingSystemSingle<TestRow>::Instance();
    auto held = std::make_shared<int>(0);  // kept by one of the old pool's listeners
    std::weak_ptr<int> watch = held;
    old->ActiveCountChange.add([held] {});
    // The listener's copy is now the last owner of the value, so the weak pointer expires exactly
    // when the old pool and its listeners are destroyed.
    held.reset();
    takeRow();
    old->ResetInstance();

    reloadScene();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(old->getActiveCount(), 0);  // still readable: its items went with the scene
    EXPECT_EQ(toolkit::RetiredObjects::waiting(), 1u);
    // The start of this frame frees the retired pool, so old must not be touched below this line.
    eng().step(1.0f / 60.0f);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(toolkit::RetiredObjects::waiting(), 0u);
    EXPECT_TRUE(rows().pool().empty());
}

// A handle the builders hand out follows its own pool: empty once that pool is dropped (its
// scene's end), even while the dropped pool is still readable, and never the fresh pool made after.
TEST_F(PoolTest, AHandleReadsEmptyOnceItsPoolIsDropped) {
    loadScene([](engine::Scene&) {});
    auto* old = PoolingSystemSingle<TestRow>::Instance();
    const toolkit::PoolRef<TestRow> handle(old);
    const toolkit::PoolRef<TestRow> copy = handle;
    EXPECT_EQ(handle.get(), old);
    EXPECT_FALSE(toolkit::PoolRef<TestRow>());

    old->ResetInstance();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(toolkit::RetiredObjects::waiting(), 1u);  // still readable by whoever held it
    auto* fresh = PoolingSystemSingle<TestRow>::Instance();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(toolkit::PoolRef<TestRow>(fresh).get(), fresh);
    // Taking a pool makes nothing in the scene; its parent comes with its first use.
    EXPECT_EQ(eng().scenes().findObject("TestRow_Pool"), nullptr);
    ASSERT_NE(fresh->newItem(rowPrefab()), nullptr);
    EXPECT_NE(eng().scenes().findObject("TestRow_Pool"), nullptr);
}

// Resetting a pool that is no longer the registered one leaves the registered one alone.
TEST_F(PoolTest, OnlyTheRegisteredPoolResetsItself) {
    loadScene([](engine::Scene&) {});
    auto* old = PoolingSystemSingle<TestRow>::Instance();
    old->ResetInstance();
    auto* fresh = PoolingSystemSingle<TestRow>::Instance();
    // The second reset comes from a pool that has already been replaced. It must compare itself
    // with the registered one, or it would throw out fresh.
    old->ResetInstance();
    EXPECT_EQ(PoolingSystemSingle<TestRow>::Instance(), fresh);
}

TEST_F(PoolTest, PoolNotResetSkipsItemsOfAnOldScene) {
    loadScene([](engine::Scene&) {});
    auto& pool = rows();
    TestRow* old = takeRow();
    old->gameObject().setActive(false);
    reloadScene();

    TestRow* r = pool.newItem(rowPrefab());
    ASSERT_NE(r, nullptr);
    // The old row died with its scene, so its slot is empty and the take above had to make a copy.
    EXPECT_FALSE(pool.pool()[0]);
    EXPECT_EQ(r->gameObject().scene(), eng().scenes().activeScene());
    // A pool that is kept across a scene change does not rebuild its parent, so new copies land at
    // the scene root. Resetting the pool is what brings a parent back.
    EXPECT_EQ(r->transform().parent(), nullptr);  // its parent went with the old scene
}

TEST_F(PoolTest, TemplateWithoutTheItemComponentGivesNothing) {
    EXPECT_EQ(rows().newItem(kEmptyPrefab), nullptr);
    EXPECT_EQ(rows().newItemCheckParent(kEmptyPrefab, nullptr), nullptr);
    // A failed copy is not stored, so later takes do not meet an entry without its item.
    EXPECT_TRUE(rows().pool().empty());
    EXPECT_TRUE(log().contains("has no TestRow"));
    PoolingSystemComponent<TestRow> pool;
    EXPECT_TRUE(pool.newItemList(3, kEmptyPrefab, nullptr).empty());  // and does not spin
}

// ---- the member pool ----

struct NewItemListCase {
    const char* name;
    int freeItems;
    int count;
    int expectFreeTaken;
    int expectNew;
};

// Works on a local member pool and leaves the registered pools alone, so it does without
// PoolTest's resets.
class NewItemListTest : public EngineTest, public ::testing::WithParamInterface<NewItemListCase> {};

TEST_P(NewItemListTest, FreeItemsFirstThenNewCopies) {
    const auto& c = GetParam();
    PoolingSystemComponent<TestRow> pool;
    auto* oldParent = engine::GameObject::create("OldParent");
    auto* parent = engine::GameObject::create("Manager");
    // Two in use, then the free ones, all under another parent.
    std::vector<TestRow*> freeOnes;
    for (int i = 0; i < 2 + c.freeItems; ++i) {
        // Uses an active template, so each item is in use as soon as it is made and the next round
        // has to make another.
        TestRow* r = pool.newItem(rowPrefab(true), &oldParent->transform());
        if (i >= 2) freeOnes.push_back(r);
    }
    // Done after the loop on purpose: an item switched off inside it would be taken again in the
    // next round, and the pool would end up with too few entries.
    for (TestRow* r : freeOnes)
        r->gameObject().setActive(false);
    const auto before = pool.pool().size();

    const auto got = pool.newItemList(c.count, rowPrefab(), &parent->transform());
    ASSERT_EQ(static_cast<int>(got.size()), std::max(c.count, 0));
    EXPECT_EQ(static_cast<int>(pool.pool().size() - before), c.expectNew);
    for (int i = 0; i < c.count; ++i) {
        // Free items come first in pool order, then the copies in the order they were appended.
        // With one free of three, before is 3, so got[0] is the free row and got[1] and got[2] are
        // pool entries 3 and 4.
        if (i < c.expectFreeTaken) {
            EXPECT_EQ(got[i], &freeOnes[i]->transform());
            EXPECT_EQ(got[i]->parent(), &oldParent->transform());  // not moved
        } else {
            EXPECT_EQ(got[i], &pool.pool()[before + (i - c.expectFreeTaken)]->transform());
            EXPECT_EQ(got[i]->parent(), &parent->transform());
        }
        EXPECT_FALSE(got[i]->gameObject().activeSelf());  // not switched on
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewItemListTest,
                         ::testing::Values(NewItemListCase{"OneFreeOfThree", 1, 3, 1, 2},
                                           NewItemListCase{"Zero", 2, 0, 0, 0},
                                           NewItemListCase{"Negative", 1, -4, 0, 0},
                                           NewItemListCase{"AllFromFree", 3, 2, 2, 0},
                                           NewItemListCase{"NoneFree", 0, 2, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolTest, MemberPoolHasNoParentOfItsOwn) {
    PoolingSystemComponent<TestRow> pool;
    EXPECT_EQ(pool.poolParent(), nullptr);
    TestRow* r = pool.newItem(rowPrefab());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->transform().parent(), nullptr);
    // No scene object is made on behalf of a member pool, so there is nothing to find under the
    // name a registered one would use.
    EXPECT_EQ(eng().scenes().findObject("TestRow_Pool"), nullptr);
}

// ---- PoolChild ----

class PoolChildTest : public PoolTest {
  protected:
    static engine::Prefab effectPrefab(float autoTime) {
        // The build step sets the timer fields, so a copy has them before anyone switches it on.
        // That matters because activation starts the countdown.
        return {"Burst", false, [autoTime](engine::GameObject& go) {
                    auto* p = go.addComponent<toolkit::PoolChild>();
                    p->isAutoDisable = true;
                    p->autoDisableTime = autoTime;
                }};
    }
    static constexpr float kDt = 0.1f;
};

TEST_F(PoolChildTest, DisableRunsTheCallbackThenSwitchesOff) {
    PoolingSystemComponent<toolkit::PoolChild> pool;
    auto* item = pool.newItem(effectPrefab(0), nullptr);
    // With the delay of 0 from the template, the activation below would switch the item off again
    // before disable() could be tested.
    item->isAutoDisable = false;
    item->gameObject().setActive(true);
    bool wasActiveInCall = false;
    item->disableCall.add([&] { wasActiveInCall = item->gameObject().activeSelf(); });
    item->disable();
    EXPECT_TRUE(wasActiveInCall);
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(PoolChildTest, AutoDisableAfterItsDelay) {
    PoolingSystemComponent<toolkit::PoolChild> pool;
    auto* item = pool.newItem(effectPrefab(1.0f), nullptr);
    int offCalls = 0;
    item->disableCall.add([&] { ++offCalls; });
    item->gameObject().setActive(true);
    // Eight frames of 0.1 s make 0.8 s, short of the 1 s delay, and four more make 1.2 s. The
    // margins keep rounding at the deadline from deciding the result.
    eng().stepFrames(8, kDt);
    EXPECT_TRUE(item->gameObject().activeSelf());
    eng().stepFrames(4, kDt);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(offCalls, 1);
}

TEST_F(PoolChildTest, ZeroDelaySwitchesOffAtOnce) {
    PoolingSystemComponent<toolkit::PoolChild> pool;
    auto* item = pool.newItem(effectPrefab(0), nullptr);
    item->gameObject().setActive(true);
    // A delay of 0 does not wait for a frame: the item is off again by the time setActive(true)
    // returns.
    EXPECT_FALSE(item->gameObject().activeSelf());
    item->isAutoDisable = false;
    item->gameObject().setActive(true);
    // A negative delay behaves like 0, even with isAutoDisable off, since the call is made
    // directly.
    item->disableTimeCall(-1);
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(PoolChildTest, EarlySwitchOffCancelsThePendingTimer) {
    PoolingSystemComponent<toolkit::PoolChild> pool;
    auto* item = pool.newItem(effectPrefab(1.0f), nullptr);
    int offCalls = 0;
    item->disableCall.add([&] { ++offCalls; });
    item->gameObject().setActive(true);
    eng().stepFrames(5, kDt);
    item->gameObject().setActive(false);  // given back early, not through disable()

    // Must return the same item, otherwise the two activations would run on different components
    // and prove nothing about the old timer.
    ASSERT_EQ(pool.newItem(effectPrefab(1.0f), nullptr), item);
    item->gameObject().setActive(true);
    // Time stands at 0.5 s when the item is switched on again, so the deadlines are 1.0 and 1.5 s.
    // Seven frames lead to 1.2 s, where only a leftover timer could fire; five more lead to 1.7 s.
    eng().stepFrames(7, kDt);  // past the first activation's deadline
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(offCalls, 0);
    eng().stepFrames(5, kDt);  // past the second one
    EXPECT_FALSE(item->gameObject().activeSelf());
    // The early switch-off did not run disableCall, and the listener survived being given back and
    // taken again, so just the second timer counts.
    EXPECT_EQ(offCalls, 1);
}

TEST_F(PoolChildTest, UpdateCallRunsOnlyWhileActive) {
    PoolingSystemComponent<toolkit::PoolChild> pool;
    auto* item = pool.newItem(effectPrefab(0), nullptr);
    item->isAutoDisable = false;
    int updates = 0;
    item->updateCall.add([&] { ++updates; });
    eng().stepFrames(3);
    EXPECT_EQ(updates, 0);
    item->gameObject().setActive(true);
    eng().stepFrames(3);
    // One call per frame while active; the three frames before activation and the three after
    // switching off add none.
    EXPECT_EQ(updates, 3);
    item->gameObject().setActive(false);
    eng().stepFrames(3);
    EXPECT_EQ(updates, 3);
}

TEST_F(PoolChildTest, SharedTemplateIsMadeOnceAndRemadeWithTheScene) {
    // The scene has a GameManager so that the root check below means something: the template is
    // not placed under it.
    loadScene([](engine::Scene&) { engine::GameObject::create("GameManager"); });
    using Markers = PoolingSystemSingle<toolkit::PoolChild>;
    const engine::Prefab& tmpl = Markers::PoolChild();
    auto* base = eng().scenes().findObject("BasePoolChild");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->transform().parent(), nullptr);  // at the scene's root
    // Marks this template. Copies made afterwards carry the 3, and a template that is remade
    // starts again at 0.
    base->getComponent<toolkit::PoolChild>()->autoDisableTime = 3;

    // Copies are active at once, so each take gives a new marker.
    auto* m1 = Markers::Instance()->newItem(tmpl);
    auto* m2 = Markers::Instance()->newItem(Markers::PoolChild());
    ASSERT_NE(m1, nullptr);
    EXPECT_NE(m1, m2);
    EXPECT_TRUE(m1->gameObject().activeSelf());
    EXPECT_EQ(m1->autoDisableTime, 3);
    EXPECT_EQ(m1->transform().parent(), Markers::Instance()->poolParent());
    Markers::PoolChild();
    EXPECT_EQ(eng().scenes().findObject("BasePoolChild"), base);  // made once

    reloadScene();
    // The reload destroyed the template object, so it has to be requested again; the earlier tmpl
    // reference is not used past this point.
    Markers::PoolChild();
    auto* again = eng().scenes().findObject("BasePoolChild");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getComponent<toolkit::PoolChild>(), nullptr);
    EXPECT_EQ(again->scene(), eng().scenes().activeScene());
    EXPECT_EQ(again->transform().parent(), nullptr);
    EXPECT_EQ(again->getComponent<toolkit::PoolChild>()->autoDisableTime, 0);
}

TEST_F(PoolChildTest, SharedTemplateWithoutControllerSitsAtTheRoot) {
    // There is no GameManager in this test, and the template must end up in the same place as with
    // one.
    PoolingSystemSingle<toolkit::PoolChild>::PoolChild();
    auto* base = eng().scenes().findObject("BasePoolChild");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->transform().parent(), nullptr);
}

}  // namespace
}  // namespace toolkit_test
