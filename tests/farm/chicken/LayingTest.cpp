// The laying timer and its holds, the fast-laying buff, and tap to lay.
#include <cmath>

#include "../FieldFixture.h"
#include "farm/chicken/LayingBar.h"

namespace fieldtest {
namespace {

class LayingTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
    }
};

TEST_F(LayingTest, TheUpgradeShortensTheFirstIntervalAndTheBarStartsAtItsFraction) {
    byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 2);  // half the interval
    Merge_Chicken* hen = spawn(1, {0, 0, 0});  // lays every 4 s, 2 s after the upgrade
    frames(1);
    EXPECT_NEAR(hen->slider->value(), 0.5f, 0.01f);
    seconds(1.9f);
    EXPECT_FALSE(hen->isEggOuting);
    EXPECT_EQ(eggsOnField(), 0);
    seconds(0.2f);
    EXPECT_TRUE(hen->isEggOuting);  // the laying clip plays for a second, then the egg drops
    seconds(1.1f);
    EXPECT_EQ(eggsOnField(), 1);
    EXPECT_FALSE(hen->isEggOuting);
    EXPECT_EQ(plays("CK_egg"), 1);
    EXPECT_NEAR(hen->eggSpawnTemp, 2.0f, 0.25f);  // counting down again from the short interval
}

// The chicken mirrors itself to face where it walks; its bar always reads left to right, however
// often it turns, in any order of frames where it turns or stands.
TEST_F(LayingTest, TheBarFillsLeftToRightWhicheverWayTheChickenFaces) {
    Merge_Chicken* hen = spawn(1, {0, 0, 0});
    engine::Transform& bar = hen->slider->transform();
    const float faces[] = {1, -1, -1, 1, -1, 1, 1};
    for (float face : faces) {
        SCOPED_TRACE(face);
        engine::Vec3 s = hen->transform().localScale();
        hen->transform().setLocalScale({face * std::abs(s.x), s.y, s.z});
        frames(1);
        EXPECT_GT(bar.lossyScale().x, 0);
    }
}

TEST_F(LayingTest, TheFastLayingBuffRunsTheTimerTenTimesFasterAndChickensStandStill) {
    gm().setOutEggChickenBuff(true);
    Merge_Chicken* hen = spawn(4, {1, 1, 0});  // a 10 s interval
    const Vec3 at = hen->transform().position();
    bool wandered = false;
    for (int i = 0; i < 114; ++i) {  // 1.9 s; the egg comes at 2 s: 1 s of timer, 1 s of clip
        frames(1);
        wandered |= hen->nowState != ChickenState::Idle && hen->nowState != ChickenState::OutEgg;
    }
    EXPECT_EQ(eggsOnField(), 0);
    seconds(0.3f);
    EXPECT_EQ(eggsOnField(), 1);
    EXPECT_FALSE(wandered);
    EXPECT_EQ(hen->transform().position(), at);
}

struct Hold {
    const char* name;
    bool eggLock, tutorial;
    bool timerRuns, tapMakesEgg;
};

TEST_F(LayingTest, HoldsStopTheTimerButATapStillLays) {
    const Hold holds[] = {{"none", false, false, true, true},
                          {"egg field full", true, false, false, false},
                          {"tutorial", false, true, false, true}};
    float x = -3;
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        Merge_Chicken* hen = still(2, {x, 2, 0});
        x += 3;
        hen->eggSpawnTemp = 100;
        gm().isEggLock = h.eggLock;
        gm().setTutorial(h.tutorial);
        seconds(5);
        EXPECT_EQ(hen->eggSpawnTemp < 96, h.timerRuns);

        const int eggs = eggsOnField(), clucks = plays("CK_egg");
        tap(hen->transform().position());
        EXPECT_TRUE(hen->isEggOuting);
        seconds(0.6f);  // the fast laying clip
        EXPECT_FALSE(hen->isEggOuting);
        EXPECT_EQ(plays("CK_egg"), clucks + 1);
        EXPECT_EQ(eggsOnField(), eggs + (h.tapMakesEgg ? 1 : 0));
        EXPECT_NEAR(hen->eggSpawnTemp, hen->eggSpawnTime, 0.7f);  // the timer starts over
        gm().isEggLock = false;
        gm().setTutorial(false);
        standStill(hen);
    }
}

TEST_F(LayingTest, AnEggIsLaidAtTheSpawnPivotAndRollsClear) {
    Merge_Chicken* hen = still(1, {0, 0, 0});
    tap({0, 0, 0});
    seconds(0.6f);
    const auto eggs = eggPool().getActiveListEnable();
    ASSERT_EQ(eggs.size(), 1u);
    const Vec3 pivot = hen->eggSpawnPivot->transform().position();
    const Vec3 first = eggs[0]->transform().position();
    EXPECT_LT(Vec3::distance(first, pivot), 0.6f);
    seconds(2);
    const Vec3 rest = eggs[0]->transform().position();
    EXPECT_GT(Vec3::distance(rest, pivot), 0.1f);  // pushed out from under the hen
    seconds(1);
    EXPECT_LT(Vec3::distance(eggs[0]->transform().position(), rest), 0.01f);  // and at rest
    EXPECT_EQ(eggs[0]->transform().rotation(), 0);
}

}  // namespace
}  // namespace fieldtest
