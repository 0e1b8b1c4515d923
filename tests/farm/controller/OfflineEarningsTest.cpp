// Offline earnings and the time stamps they are measured from: at start, on focus changes and at
// exit. The gift popup is stood in for by the controller's popup hook.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "ControllerFixture.h"
#include "engine/save/SaveStore.h"
#include "farm/model/SaveFiles.h"

namespace farmtest {
namespace {

using farm::GameManager;

// The moment the farm was left. Boot times are written as offsets from it, so the offset is the
// length of the absence.
const engine::DateTime kLeft = at(2026, 12, 22, 10, 0, 0);

class OfflineTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        skills_.chickenFieldMaxCostData.resize(41, 100);  // room for the farms left below
        // boot() passes this hook to the controller, so it must be set before booting. Each offer
        // is kept whole, letting tests call its ad and close actions later.
        offlineRewardPopup = [this](const farm::OfflineReward& r) { offers.push_back(r); };
    }
    // A farm left at kLeft with `chickens` level-1 chickens (one egg each per laying), on a
    // chicken field big enough for them.
    void leaveFarm(int chickens) {
        // This engine start only opens the save folder. The boot() that follows starts the engine
        // again on the same folder and reads what was written here, so leaveFarm must come first.
        startEngine(kLeft);
        if (chickens > 0) saves().setInt("ChickenSave", tag(1), chickens);
        // The field holds 5 chickens at level 0 and each level adds one, so 12 chickens need level
        // 7.
        if (chickens > 5)
            saves().setInt("SkillUpgradeLv", "MaxChickenFieldLvPassive", chickens - 5);
        saves().setDateTime(farm::savefiles::GameSystem::file,
                            farm::savefiles::GameSystem::TimeReward, kLeft);
    }
    // Reads the save file and not the controller's state. The empty default keeps a missing stamp
    // from passing for a real time.
    engine::DateTime stamp() {
        return saves().getDateTime(farm::savefiles::GameSystem::file,
                                   farm::savefiles::GameSystem::TimeReward, {});
    }

    std::vector<farm::OfflineReward> offers;
};

// The amount is compared only when an offer is expected, so it is left at 0 in the other cases.
struct AwayCase {
    const char* name;
    double awaySeconds;  // negative: the clock was set back
    int chickens;
    bool tutorial;
    bool offered;
    std::int64_t amount;
};

class OfflineAwayTest : public OfflineTest, public ::testing::WithParamInterface<AwayCase> {};

// Two minutes is the shortest absence that earns an offer, and it is inclusive: 120 s with one
// chicken gives 2 x 1 x 4 x 25 x 0.6 = 120, while 119 s gives no offer. A farm without chickens
// still gets one, for 0 gold.
TEST_P(OfflineAwayTest, OfferAtStart) {
    const AwayCase& c = GetParam();
    leaveFarm(c.chickens);
    Tweak tutorial;
    if (c.tutorial)
        tutorial = [](engine::Scene& scene) {
            // Linked before the first frame, so the controller finds the tutorial when it starts.
            // An hour away would otherwise be long enough for an offer.
            auto* go = engine::GameObject::create("Tutorial", scene);
            go->setActive(false);
            scene.findByName("GameManager")->getComponent<GameManager>()->tutorialObj = go;
        };
    boot(kLeft.addSeconds(c.awaySeconds), tutorial);

    // Must stop the test on a mismatch, since offers[0] is read below.
    ASSERT_EQ(offers.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(gm().offline->isLoginReward, c.offered);
    if (!c.offered) return;
    EXPECT_EQ(offers[0].amount, c.amount);
    EXPECT_EQ(offers[0].adAmount, 2 * c.amount);
    EXPECT_EQ(offers[0].multiplier, 2);
}

// E = chickens x 1 egg, P = 25 gold: minutes x E x 4 x 25 x 0.6.
INSTANTIATE_TEST_SUITE_P(
    Absences, OfflineAwayTest,
    ::testing::Values(AwayCase{"ExactlyTwoMinutes", 120, 1, false, true, 120},
                      AwayCase{"OneMinuteFiftyNine", 119, 1, false, false, 0},
                      AwayCase{"ClockSetBack", -3600, 1, false, false, 0},
                      AwayCase{"TutorialRunning", 3600, 1, true, false, 0},
                      AwayCase{"NoChickensStillOffersNothingToGain", 600, 0, false, true, 0},
                      AwayCase{"TenMinutesTwelveEggs", 600, 12, false, true, 7200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineTest, TheTutorialHoldsTheBasketAndShowsItself) {
    leaveFarm(0);
    engine::GameObject* tutorial = nullptr;
    boot(kLeft.addSeconds(10), [&](engine::Scene& scene) {
        tutorial = engine::GameObject::create("Tutorial", scene);
        tutorial->setActive(false);
        scene.findByName("GameManager")->getComponent<GameManager>()->tutorialObj = tutorial;
    });
    EXPECT_TRUE(gm().tutorialRunning());
    EXPECT_TRUE(gm().isEggInLock);
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_EQ(log().count("튜토리얼을 시작합니다"), 1);
}

TEST_F(OfflineTest, TheOfferGrantsThroughItsButtonsAndTheCloseStampsTheTime) {
    leaveFarm(12);
    const engine::DateTime back = kLeft.addSeconds(600);
    boot(back);
    ASSERT_EQ(offers.size(), 1u);
    // The ad pays double: 2 x 7200 = 14400 on top of the starting 200.
    offers[0].ad();
    EXPECT_EQ(model().gold(), 200 + 14400);
    offers[0].close();
    EXPECT_FALSE(gm().offline->isLoginReward);
    EXPECT_EQ(stamp(), eng().clock().now());
}

TEST_F(OfflineTest, WithoutAPopupTheAmountIsLoggedAndTheTimeStamped) {
    // Cleared before boot(), which then leaves the controller without a hook. The amount is only
    // logged in that case, so the gold stays at 200.
    offlineRewardPopup = nullptr;
    leaveFarm(12);
    const engine::DateTime back = kLeft.addSeconds(600);
    boot(back);
    EXPECT_TRUE(log().contains("offline earnings: 7200 gold for 10.0 minutes"));
    EXPECT_FALSE(gm().offline->isLoginReward);
    EXPECT_GE(stamp(), back);
    EXPECT_EQ(model().gold(), 200);
}

// isLoginReward stands for an offer still waiting for an answer.
struct FocusCase {
    const char* name;
    bool isLoginReward;
    bool stamped;
};

class FocusLossTest : public OfflineTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLossTest, StampsTheTimeUnlessAnOfferWaits) {
    leaveFarm(1);
    boot(kLeft.addSeconds(30));
    ASSERT_TRUE(offers.empty());
    // Thirty seconds is too short for a real offer, so the flag is set by hand. The clock then
    // moves to 45 s, which tells a new stamp from the old one at kLeft.
    gm().offline->isLoginReward = GetParam().isLoginReward;
    eng().clock().set(kLeft.addSeconds(45));
    eng().setFocus(false);
    EXPECT_EQ(stamp(), GetParam().stamped ? kLeft.addSeconds(45) : kLeft);
}

INSTANTIATE_TEST_SUITE_P(Focus, FocusLossTest,
                         ::testing::Values(FocusCase{"NoOfferWaiting", false, true},
                                           FocusCase{"OfferWaiting", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineTest, RegainingFocusOffersTheTimeAway) {
    leaveFarm(12);
    boot(kLeft.addSeconds(30));
    eng().setFocus(false);
    // Counted from the stamp written on focus loss, so the absence is exactly ten minutes: 10 x 12
    // x 4 x 25 x 0.6 = 7200. Measured from kLeft, the 30 s played would be paid as well.
    eng().clock().set(stamp().addSeconds(600));
    eng().setFocus(true);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].amount, 7200);
}

TEST_F(OfflineTest, ExitStampsEvenWithAnOfferOpenSoItIsNotOfferedAgain) {
    leaveFarm(12);
    const engine::DateTime back = kLeft.addSeconds(600);
    boot(back);
    ASSERT_EQ(offers.size(), 1u);
    // Unlike a focus loss, quitting stamps even while an offer waits. With the stamp still at
    // kLeft, the next boot would see 660 s away and offer again; from the new stamp it sees about
    // a minute.
    eng().quit();
    EXPECT_EQ(stamp(), eng().clock().now());

    offers.clear();
    boot(back.addSeconds(60));
    EXPECT_TRUE(offers.empty());
}

TEST_F(OfflineTest, SavedBuffTimesAreReadAndHandedToTheBuffs) {
    startEngine(kLeft);
    saves().setFloat(farm::savefiles::GameSystem::file,
                     farm::savefiles::GameSystem::AutoEggInputBuff, 50);
    saves().setFloat(farm::savefiles::GameSystem::file,
                     farm::savefiles::GameSystem::OutEggSpeedDuobleBuff, 12.5f);
    // Saved as the moment the cool-down ends, unlike the two buffs above, which are saved as
    // seconds left. Booting at kLeft turns it into 100 s.
    saves().setDateTime(farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::RareReward,
                        kLeft.addSeconds(100));
    // The checks sit inside the hook and would be skipped silently if it never ran, so the calls
    // are counted.
    int resumed = 0;
    resumeBuffs = [&](farm::BuffOffers&) {
        ++resumed;
        EXPECT_FLOAT_EQ(model().savedBuffSeconds(farm::Buff::AutoEggInput), 50);
        EXPECT_FLOAT_EQ(model().savedBuffSeconds(farm::Buff::OutEggSpeedDouble), 12.5f);
        EXPECT_FLOAT_EQ(model().savedBuffSeconds(farm::Buff::RareReward), 100);
    };
    boot(kLeft);
    EXPECT_EQ(resumed, 1);
    // Nothing counts the buffs down yet, so they stay off and their saved times untouched.
    EXPECT_FALSE(model().buffRunning(farm::Buff::AutoEggInput));
    // Quitting must not write 0 over the saved 50 s just because the buff is not running.
    eng().quit();
    EXPECT_FLOAT_EQ(saves().getFloat(farm::savefiles::GameSystem::file,
                                     farm::savefiles::GameSystem::AutoEggInputBuff, 0),
                    50);
}

struct AmountCase {
    double minutes;
    int eggOutput;
    int eggPrice;
    std::int64_t expected;
};

TEST(OfflineEarningsTest, AmountsAreTruncatedAndSaturate) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const AmountCase cases[] = {
        {10, 12, 25, 7200},  // 7200.0003: the float 0.6 is a little above 0.6
        {2, 0, 25, 0},
        {2.5, 1, 1, 6},  // 6.0000002
        {1e9, 2000000000, 2000000000, max},
        {1e300, 1, 1, max},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(farm::FarmModel::offlineEarnings(c.minutes, c.eggOutput, c.eggPrice), c.expected)
            << c.minutes << " min, E " << c.eggOutput << ", P " << c.eggPrice;
}

}  // namespace
}  // namespace farmtest
