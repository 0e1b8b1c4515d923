// Touching chickens: tap or drag, what a drag does on the way, and what a drop does.
#include "../FieldFixture.h"
#include "engine/physics/Collider2D.h"

namespace fieldtest {
namespace {

class DragTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
    }
};

TEST_F(DragTest, TwentyPixelsOrLessIsATapMoreIsADrag) {
    const float moves[] = {0, 12, 20, 21, 60};
    float y = -4;
    for (float px : moves) {
        SCOPED_TRACE(px);
        Merge_Chicken* hen = still(1, {0, y, 0});
        y += 2;
        const Vec3 at = hen->transform().position();
        const Vec2 down = screen(at);
        touch(TouchPhase::Began, down);
        EXPECT_TRUE(hen->isEggPause);  // a finger on the chicken holds its timer
        if (px > 0) touch(TouchPhase::Moved, down + Vec2(px, 0));
        const bool dragged = px > 20;
        EXPECT_EQ(hen->nowState, dragged ? ChickenState::Select : ChickenState::Idle);
        EXPECT_EQ(hen->coll()->enabled(), !dragged);
        touch(TouchPhase::Ended, down + Vec2(px, 0));
        EXPECT_EQ(hen->transform().position(), at);  // the move that starts a drag moves nothing
        EXPECT_EQ(hen->nowState, ChickenState::Idle);
        EXPECT_FALSE(hen->isEggPause);
        EXPECT_TRUE(hen->isEggOuting);  // both lay at once
        EXPECT_TRUE(hen->coll()->enabled());
        EXPECT_TRUE(hen->collRigid()->enabled());
        seconds(0.6f);
        standStill(hen);
    }
}

TEST_F(DragTest, ADraggedChickenFollowsTheFingerAndGathersTheEggsItCrosses) {
    Merge_Chicken* hen = still(2, {-3, 0, 0});
    Egg* egg = layEgg(1, {0, 0.05f, 0});
    frames(1);
    touch(TouchPhase::Began, screen({-3, 0, 0}));
    touch(TouchPhase::Moved, screen({-2.5f, 0, 0}));
    EXPECT_FALSE(hen->collRigid()->enabled());  // held: eggs no longer bump off it
    // Up to x 2.3, inside the field the side panels leave free.
    for (int i = 1; i <= 16; ++i)
        touch(TouchPhase::Moved, screen({-2.5f + 0.3f * i, 0, 0}));
    EXPECT_EQ(hen->nowState, ChickenState::Select);
    // It trails the finger, closing 0.3 of the gap at every reported move.
    EXPECT_NEAR(Vec3::distance(hen->transform().position(), {2.3f, 0, 0}), 0.7f, 0.02f);
    for (int i = 0; i < 5; ++i)
        touch(TouchPhase::Moved, screen({2.3f, 0, 0}));
    EXPECT_NEAR(Vec3::distance(hen->transform().position(), {2.3f, 0, 0}), 0.7f * 0.16807f, 0.01f);
    EXPECT_TRUE(egg->isPutining);
    touch(TouchPhase::Ended, screen({2.3f, 0, 0}));
    EXPECT_TRUE(hen->collRigid()->enabled());
    seconds(0.5f);
    EXPECT_EQ(ledger().TotalEggAmount(), 1);
}

TEST_F(DragTest, AHeldChickenDrawsAboveTheOthersUntilPutDown) {
    Merge_Chicken* hen = still(1, {0, 0, 0});
    touch(TouchPhase::Began, screen({0, 0, 0}));
    touch(TouchPhase::Moved, screen({0.5f, 0, 0}));
    EXPECT_GE(hen->spriteRanders[0]->sortingOrder(), Merge_Chicken::kHeldSortingLift);
    touch(TouchPhase::Ended, screen({0.5f, 0, 0}));
    for (int i = 0; i < farm::ChickenPrefab::kLayerCount; ++i)
        EXPECT_EQ(hen->spriteRanders[static_cast<std::size_t>(i)]->sortingOrder(), i);
}

}  // namespace
}  // namespace fieldtest
