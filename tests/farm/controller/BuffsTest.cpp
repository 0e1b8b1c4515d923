// The timed buffs in the real game scene (no screens: the offers are caught by the test): what
// an offer says, what a start shows on the head-up display and the field, the eggs collected
// while a buff runs, and the times across focus loss, quitting and restarts.
#include <cmath>
#include <string>
#include <vector>

#include "../controller/ControllerFixture.h"
#include "app/FarmScene.h"
#include "engine/ui/Image.h"
#include "farm/egg/Egg.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farmtest {
namespace {

using farm::Buff;
using farm::GameManager;
namespace names = app::farm_names;

constexpr engine::Vec2 kNever{1e6f, 1e6f};

class BuffsTest : public ControllerTest {
  protected:
    void bootBuffs(engine::DateTime now = at(2026, 12, 22)) {
        boot(now, [this](engine::Scene& scene) {
            auto* books = scene.findByName("FarmModel")->getComponent<farm::ModelHost>();
            books->rules.buyerCreateTime = kNever;
            books->rules.buyerVIPCreateTime = kNever;
            books->rules.droneDelayRange = kNever;
            books->rules.dropDelayRange = kNever;
            scene.findByName(names::kGameManager)->getComponent<farm::BuffOffers>()->popup =
                [this](const farm::BuffOffer& o) { offers.push_back(o); };
        });
    }
    // Opens the buff's offer from its button on the head-up display.
    void pressBuff(const char* button) { tap(button); }
    float savedSeconds(const char* key) {
        return saves().getFloat(farm::savefiles::GameSystem::file, key, -1);
    }
    float fill(const char* button) {
        engine::GameObject* ring = findUnder(object(button), "Ring");
        return ring ? ring->getComponent<engine::Image>()->fillAmount() : -1;
    }
    static engine::GameObject* findUnder(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (engine::GameObject* found = findUnder(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    int eggsOnField() {
        return toolkit::PoolingSystemSingle<farm::Egg>::Instance()->getActiveCount();
    }

    std::vector<farm::BuffOffer> offers;
};

TEST_F(BuffsTest, AnOfferShowsTheGrantStepAndTheDurationAndNothingOpensWhileItRuns) {
    bootBuffs();
    byHand(model()).raiseGrant(Buff::AutoEggInput, 4);
    pressBuff(names::kAutoEggBuffButton);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].sliderValue, 4);
    EXPECT_EQ(offers[0].content, "120초 동안 자동으로\n알을 회수합니다!");

    model().grantGems(100);
    ASSERT_TRUE(offers[0].gemCall(20));
    EXPECT_EQ(model().gems(), 80);
    EXPECT_EQ(model().grantLevel(Buff::AutoEggInput), 5);
    EXPECT_TRUE(model().buffRunning(farm::Buff::AutoEggInput));
    pressBuff(names::kAutoEggBuffButton);
    EXPECT_EQ(offers.size(), 1u);  // it runs: no offer

    seconds(121);
    EXPECT_FALSE(model().buffRunning(farm::Buff::AutoEggInput));
    pressBuff(names::kAutoEggBuffButton);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].sliderValue, 0);
    EXPECT_EQ(offers[1].content, "150초 동안 자동으로\n알을 회수합니다!");
}

TEST_F(BuffsTest, TheFastLayingBuffLightsItsTimerShowsTheFigureAndGreetsWithABurst) {
    bootBuffs();
    pressBuff(names::kFastLayingBuffButton);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].content,
              "120초 동안 알 낳는\n속도가 10배 빨라지고 알을 자동으로 회수 합니다!");
    offers[0].adCall();
    EXPECT_TRUE(model().fastLaying());
    EXPECT_TRUE(model().fastLaying());  // the buyers' timer too
    EXPECT_TRUE(object(names::kFastLayingEffect).activeSelf());
    seconds(5.3f);
    EXPECT_EQ(text(names::kFastLayingBuffTimeText), "01:54");
    EXPECT_FLOAT_EQ(fill(names::kFastLayingBuffButton), 1);
    EXPECT_TRUE(object(names::kDjChicken).activeSelf());
    // The burst plays once and goes.
    EXPECT_FALSE(object(names::kFastLayingEffect).activeSelf());
    EXPECT_EQ(model().questCount(farm::Quest::SunpungtimeBuff), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::SunpungBuff), 1);

    seconds(115);
    EXPECT_FALSE(model().fastLaying());
    EXPECT_FALSE(model().fastLaying());
    EXPECT_EQ(text(names::kFastLayingBuffTimeText), "");
    EXPECT_FLOAT_EQ(fill(names::kFastLayingBuffButton), 0);
    EXPECT_FALSE(object(names::kDjChicken).activeSelf());
    EXPECT_FLOAT_EQ(savedSeconds("OutEggSpeedDuobleBuff"), 0);
}

TEST_F(BuffsTest, TheAutoCollectBuffPutsTheFieldsEggsIntoTheBasket) {
    bootBuffs();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(addChicken(1, nullptr));
    seconds(13);  // every hen lays (10 s, and its clip)
    const int laid = eggsOnField();
    ASSERT_GE(laid, 3);
    const std::int32_t stock = model().eggs();
    ASSERT_TRUE(gm().buffs->startBuff(farm::Buff::AutoEggInput, 0));
    // Three chickens: an egg goes every 1 / (3 x 0.35) s, and each flight takes a moment.
    seconds(4);
    EXPECT_LE(eggsOnField(), laid - 3);
    EXPECT_GE(model().eggs(), stock + 3);
    EXPECT_GE(model().questCount(farm::Quest::EggInput), 3);
}

TEST_F(BuffsTest, QuittingWithFiftySecondsLeftRunsFiftyMoreAtTheNextStartWithoutANewGrant) {
    bootBuffs();
    ASSERT_TRUE(gm().buffs->startBuff(farm::Buff::OutEggSpeedDouble, 0));
    seconds(70);
    eng().quit();
    EXPECT_NEAR(savedSeconds("OutEggSpeedDuobleBuff"), 50, 0.05f);

    bootBuffs(at(2026, 12, 22, 11));
    EXPECT_TRUE(model().fastLaying());
    EXPECT_NEAR(model().buffLeft(Buff::OutEggSpeedDouble), 50, 0.1f);
    EXPECT_EQ(model().grantLevel(Buff::OutEggSpeedDouble), 1);
    EXPECT_EQ(model().questCount(farm::Quest::SunpungtimeBuff), 1);
    EXPECT_FALSE(object(names::kFastLayingEffect).activeSelf());  // no greeting on a resume
    seconds(49.8f);
    EXPECT_TRUE(model().fastLaying());
    seconds(0.4f);
    EXPECT_FALSE(model().fastLaying());
}

TEST_F(BuffsTest, FocusLossStampsWhatIsLeft) {
    bootBuffs();
    ASSERT_TRUE(gm().buffs->startBuff(farm::Buff::AutoEggInput, 0));
    seconds(20);
    eng().setFocus(false);
    EXPECT_NEAR(savedSeconds("AutoEggInputBuff"), 100, 0.05f);
}

struct CoolDownCase {
    const char* name;
    double endsIn;  // saved end of the cool-down, in seconds from the start
    bool locked;
    float left;
};

class CoolDownTest : public BuffsTest, public ::testing::WithParamInterface<CoolDownCase> {};

// The cool-down at start is the saved end minus the device clock, within its own 300 s.
TEST_P(CoolDownTest, ResumesFromTheSavedEnd) {
    const CoolDownCase& c = GetParam();
    const engine::DateTime start = at(2026, 12, 22, 12);
    startEngine(start);
    saves().setDateTime(farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::RareReward,
                        start.addSeconds(c.endsIn));
    bootBuffs(start);
    EXPECT_EQ(model().buffRunning(farm::Buff::RareReward), c.locked);
    EXPECT_NEAR(model().buffLeft(Buff::RareReward), c.left, 0.05f);
    pressBuff(names::kGemRewardButton);
    EXPECT_EQ(offers.size(), c.locked ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, CoolDownTest,
    ::testing::Values(CoolDownCase{"Running", 100, true, 100},
                      // Quit 100 s into the cool-down, back 10 minutes later: it is over.
                      CoolDownCase{"LongOver", -400, false, 0},
                      // The clock was set back an hour: still five minutes at most.
                      CoolDownCase{"ClockSetBack", 3600 + 200, true, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffsTest, TheGemRewardPaysItsLevelAndStampsTheEndOfItsCoolDown) {
    bootBuffs();
    byHand(model()).raiseGrant(Buff::RareReward, 3);
    pressBuff(names::kGemRewardButton);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].sliderValue, 13);
    // Its real cool-down, which the timer counts down.
    EXPECT_EQ(offers[0].content, "광고를 보시면 300초마다\n파란보석을 드립니다!");
    offers[0].adCall();
    EXPECT_EQ(model().gems(), 13);
    EXPECT_EQ(saves().getDateTime(farm::savefiles::GameSystem::file,
                                  farm::savefiles::GameSystem::RareReward, {}),
              eng().clock().now().addSeconds(300));
    seconds(1.5f);
    EXPECT_EQ(text(names::kGemRewardTimeText), "04:58");
    seconds(299);
    EXPECT_FALSE(model().buffRunning(farm::Buff::RareReward));
    pressBuff(names::kGemRewardButton);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].sliderValue, 14);
}

}  // namespace
}  // namespace farmtest
