// The chicken and egg pools' active counts, as the actors report them.
#include "../FieldFixture.h"

namespace fieldtest {
namespace {

// Runs the same two checks on a chicken and on an egg: switching an actor on or off must move its
// pool's active count by one and send one notice, except while the saved game is being reset. The
// parameter picks the actor, the notice list and the counter, so the three always belong to the
// same pool.
enum class Kind { Chicken, Egg };

class PoolCountTest : public FieldTest, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
    }
    bool chicken() const { return GetParam() == Kind::Chicken; }
    // Both actors come from the field fixture, so startField must have run first.
    engine::GameObject* make() {
        return chicken() ? &still(1, {0, 0, 0})->gameObject()
                         : &layEgg(1, {0, -2, 0})->gameObject();
    }
    engine::CallbackList<>& change() {
        return chicken() ? chickenPool().ActiveCountChange : eggPool().ActiveCountChange;
    }
    int count() { return chicken() ? chickenPool().ActiveCount() : eggPool().ActiveCount(); }
};

TEST_P(PoolCountTest, SwitchingOnAndOffLeavesTheCountWithTwoNotices) {
    engine::GameObject* go = make();
    // Starts from the off state, so the count taken next leaves this actor out.
    go->setActive(false);
    const int before = count();
    int notices = 0;
    const auto id = change().add([&] { ++notices; });
    go->setActive(true);
    EXPECT_EQ(count(), before + 1);
    go->setActive(false);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(notices, 2);
    // The callback refers to a local counter, so it has to be removed before the test returns.
    change().remove(id);
}

TEST_P(PoolCountTest, SwitchingOffDuringASavedGameResetLeavesTheCountAlone) {
    engine::GameObject* go = make();
    const int before = count();
    // Set after the actor is on and counted, so that only the switching off falls within the
    // reset.
    gm().isResetting = true;
    int notices = 0;
    const auto id = change().add([&] { ++notices; });
    go->setActive(false);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(notices, 0);
    change().remove(id);
}

INSTANTIATE_TEST_SUITE_P(Actors, PoolCountTest, ::testing::Values(Kind::Chicken, Kind::Egg),
                         [](const auto& info) {
                             return info.param == Kind::Chicken ? "Chicken" : "Egg";
                         });

}  // namespace
}  // namespace fieldtest
