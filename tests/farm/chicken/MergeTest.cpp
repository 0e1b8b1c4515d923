// Dropping a chicken on an equal one: the merge, its books, its rings, and the drops that fail.
#include <algorithm>

#include "../FieldFixture.h"
#include "engine/physics/Collider2D.h"
#include "farm/ledger/TycoonDataManager.h"

namespace fieldtest {
namespace {

using farm::TycoonDataManager;

// Drives merging with simulated touches on a started field, then reads the outcome from the
// chickens' flags, the ledger, the pool, the spawner's highest level and the save data. A
// successful drop works in two stages: the flags, the ledger removal and the first-time payment
// show as soon as the finger lifts, while the new chicken appears only after simulated time has
// run. Tests of the finished merge therefore advance the clock before looking at the field.
class MergeTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
    }
    // Levels count from 1 and mergeList from 0, so level 1 reads entry 0; a level of 0 would index
    // outside the list.
    const std::string& tagOf(int level) { return field_.table.mergeList[level - 1].mergeTag; }
    // A chicken bought the ordinary way: on the field and in the books.
    Merge_Chicken* bought(int level, Vec3 at) { return still(level, at); }  // on the books too
    // A finger that picks the chicken up and drops it at `to`, the last moves resting there.
    void dropOn(Merge_Chicken* c, Vec3 to) {
        // Taken before the first touch, because the chicken moves with the finger while the steps
        // below are measured from where it started.
        const Vec3 from = c->transform().position();
        touch(TouchPhase::Began, screen(from));
        for (int i = 1; i <= 10; ++i)
            touch(TouchPhase::Moved, screen(from + (to - from) * (static_cast<float>(i) / 10)));
        for (int i = 0; i < 8; ++i)
            touch(TouchPhase::Moved, screen(to));
        touch(TouchPhase::Ended, screen(to));
    }
};

TEST_F(MergeTest, TwoLevelOneChickensBecomeOneLevelTwo) {
    Merge_Chicken* a = bought(1, {-1.5f, 0, 0});
    Merge_Chicken* b = bought(1, {1.5f, 0, 0});
    int notices = 0;
    const auto id = chickenPool().ActiveCountChange.add([&] { ++notices; });

    dropOn(a, {1.5f, 0, 0});
    EXPECT_TRUE(a->isMerging && b->isMerging);
    EXPECT_FALSE(a->coll()->enabled() || b->coll()->enabled());
    EXPECT_FALSE(a->collRigid()->enabled() || b->collRigid()->enabled());
    EXPECT_EQ(b->transform().position(), a->transform().position());
    EXPECT_EQ(a->transform().localScale(), a->rightMoveScale);  // face to face
    EXPECT_EQ(b->transform().localScale(), b->leftMoveScale);
    EXPECT_EQ(model().chickenCount(tagOf(1)), 0);  // off the books at once
    EXPECT_FALSE(a->isEggOuting);                  // a merge is no tap: nothing laid
    // A level never reached before pays before the animation.
    EXPECT_EQ(model().highLevel(), 2);
    EXPECT_EQ(model().gems(), 100);
    const Vec3 at = a->transform().position();

    seconds(1.2f);
    const auto onField = chickenPool().getActiveList();
    ASSERT_EQ(onField.size(), 1u);
    Merge_Chicken* made = onField[0];
    EXPECT_NE(made, a);
    EXPECT_NE(made, b);
    EXPECT_EQ(made->mergeLv, 2);
    EXPECT_LT(Vec3::distance(made->transform().position(), at), 1e-4f);
    EXPECT_FALSE(a->gameObject().activeSelf() || b->gameObject().activeSelf());
    EXPECT_EQ(chickenPool().ActiveCount(), 1);
    EXPECT_EQ(notices, 3);  // one up, two down
    chickenPool().ActiveCountChange.remove(id);
    EXPECT_EQ(model().chickenCount(tagOf(2)), 1);
    EXPECT_EQ(model().madeCount(tagOf(2)), 1);
    EXPECT_EQ(model().questCount(farm::Quest::Merge), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::Merge), 1);
    EXPECT_EQ(saves().getInt(farm::savefiles::LogData::file, farm::savefiles::LogData::mergeTag, 0),
              1);
    EXPECT_EQ(plays("CK_merge"), 1);
    EXPECT_EQ(fx().mergePool.getActiveCount(), 1);

    // Level 2 again: no second payment.
    Merge_Chicken* c = bought(1, {-2, -3, 0});
    bought(1, {2, -3, 0});
    dropOn(c, {2, -3, 0});
    seconds(1.2f);
    EXPECT_EQ(model().chickenCount(tagOf(2)), 2);
    EXPECT_EQ(model().gems(), 100);
    EXPECT_EQ(model().questCount(farm::Quest::Merge), 2);
}

// The chicken a merge makes comes from the pool, not from the spawner: it must be handed the
// controller's side of the field and the flock as the spawner's chickens are, and hand the
// controller on to the eggs it lays.
TEST_F(MergeTest, TheChickenAMergeMakesFollowsTheControllerAndHearsItsFlock) {
    Merge_Chicken* a = bought(1, {-1.5f, 0, 0});
    bought(1, {1.5f, 0, 0});
    dropOn(a, {1.5f, 0, 0});
    seconds(1.2f);
    const auto onField = chickenPool().getActiveList();
    ASSERT_EQ(onField.size(), 1u);
    Merge_Chicken* made = onField[0];
    standStill(made);

    // The full egg field holds its laying timer.
    made->eggSpawnTemp = 100;
    gm().isEggLock = true;
    seconds(2);
    EXPECT_FLOAT_EQ(made->eggSpawnTemp, 100);
    gm().isEggLock = false;
    seconds(2);
    EXPECT_LT(made->eggSpawnTemp, 100);

    // Picking up another chicken of its level rings it.
    still(2, {-3, -3, 0});
    touch(TouchPhase::Began, screen({-3, -3, 0}));
    touch(TouchPhase::Moved, screen({-2.5f, -2.5f, 0}));
    EXPECT_TRUE(hasRing(made));
    touch(TouchPhase::Ended, screen({-2.5f, -2.5f, 0}));

    // Its egg flies to the controller's basket when swiped (the other chicken, dropped on no
    // partner, has laid one too).
    seconds(1);
    const auto before = eggPool().getActiveListEnable();
    standStill(made);
    tap(made->transform().position());
    seconds(0.6f);
    Egg* laid = nullptr;
    for (Egg* e : eggPool().getActiveListEnable())
        if (std::find(before.begin(), before.end(), e) == before.end()) laid = e;
    ASSERT_NE(laid, nullptr);
    const int stock = ledger().TotalEggAmount();
    const float away = Vec3::distance(laid->transform().position(), kBasketAt);
    laid->putInBasket();
    seconds(1);
    EXPECT_FALSE(laid->gameObject().activeSelf());
    EXPECT_LT(Vec3::distance(laid->transform().position(), kBasketAt), away / 4);
    EXPECT_EQ(ledger().TotalEggAmount(), stock + laid->eggAmount);
}

TEST_F(MergeTest, PickingUpRingsTheOtherFreeChickensOfItsKindAndPuttingDownClearsThem) {
    Merge_Chicken* held = still(2, {-3, 0, 0});
    Merge_Chicken* same = still(2, {0, 3, 0});
    Merge_Chicken* busy = still(2, {0, -3, 0});
    Merge_Chicken* other = still(3, {3, 0, 0});
    // Set by hand, without a partner or an animation. The level matches the held chicken, which
    // leaves this flag as the only reason to skip it.
    busy->isMerging = true;

    touch(TouchPhase::Began, screen({-3, 0, 0}));
    touch(TouchPhase::Moved, screen({-2.5f, 0.5f, 0}));
    EXPECT_TRUE(hasRing(same));
    EXPECT_FALSE(hasRing(held));
    EXPECT_FALSE(hasRing(busy));
    EXPECT_FALSE(hasRing(other));
    // Lifted well away from `same`, so the release is a plain put-down and not a merge.
    touch(TouchPhase::Ended, screen({-2.5f, 0.5f, 0}));
    for (Merge_Chicken* c : {held, same, busy, other})
        EXPECT_FALSE(hasRing(c));
}

TEST_F(MergeTest, ADropThatFindsNoPartnerLeavesTheChickenWhereItFellAndLays) {
    struct Drop {
        const char* what;
        int targetLevel;  // 0: bare ground
        bool targetMerging;
    };
    const Drop drops[] = {
        {"bare ground", 0, false}, {"another level", 3, false}, {"a merging chicken", 2, true}};
    float y = -4;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        Merge_Chicken* a = still(2, {-3, y, 0});
        Merge_Chicken* target = d.targetLevel ? still(d.targetLevel, {2, y, 0}) : nullptr;
        if (target) target->isMerging = d.targetMerging;
        const int onField = chickensActive();
        dropOn(a, {2, y, 0});
        EXPECT_FALSE(a->isMerging);
        EXPECT_EQ(a->nowState, ChickenState::Idle);
        EXPECT_TRUE(a->coll()->enabled());
        EXPECT_TRUE(a->isEggOuting);
        EXPECT_LT(Vec3::distance(a->transform().position(), {2, y, 0}), 0.1f);
        if (target) {
            EXPECT_EQ(target->isMerging, d.targetMerging);
        }
        seconds(0.6f);
        EXPECT_EQ(chickensActive(), onField);  // nobody left the field
        y += 3;
        standStill(a);
    }
    // No merge happened, so no new level was reached (nor paid for).
    EXPECT_EQ(model().highLevel(), 1);
}

TEST_F(MergeTest, TheProbeSkipsAChickenOfAnotherLevelInFrontOfAnEqualOne) {
    Merge_Chicken* a = still(3, {-3, 0, 0});
    Merge_Chicken* front = still(2, {1.1f, 0, -1});  // nearer the camera: hit first
    Merge_Chicken* equal = still(3, {0.9f, 0, 0});
    // The drop point is 0.1 sideways from both chickens, so the search must go on past the level 2
    // hit to reach the level 3 one.
    dropOn(a, {1, 0, 0});
    EXPECT_TRUE(a->isMerging);
    EXPECT_TRUE(equal->isMerging);
    EXPECT_FALSE(front->isMerging);
}

TEST_F(MergeTest, ChickensOfTheTopLevelCanBeDroppedButNeverMerge) {
    Merge_Chicken* a = still(kKinds, {-2, 0, 0});
    Merge_Chicken* b = still(kKinds, {2, 0, 0});
    dropOn(a, {2, 0, 0});
    EXPECT_FALSE(a->isMerging || b->isMerging);
    EXPECT_TRUE(a->coll()->enabled());
    EXPECT_TRUE(a->isEggOuting);
    EXPECT_EQ(model().highLevel(), 1);
    EXPECT_EQ(model().gems(), 0);
}

TEST_F(MergeTest, QuittingDuringTheMergeAnimationKeepsTheNewChickenInTheBooks) {
    Merge_Chicken* a = bought(1, {-1.5f, 0, 0});
    bought(1, {1.5f, 0, 0});
    dropOn(a, {1.5f, 0, 0});
    ASSERT_TRUE(a->isMergeWait);
    eng().quit();
    EXPECT_EQ(saves().getInt(farm::savefiles::ChickenSave::file, tagOf(1), -1), 0);
    EXPECT_EQ(saves().getInt(farm::savefiles::ChickenSave::file, tagOf(2), -1), 1);
}

}  // namespace
}  // namespace fieldtest
