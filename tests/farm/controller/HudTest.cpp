// The head-up display of the real scene: counter texts, the two gauges with their warning pulse,
// the farm-wide flags they set, and the badges.
#include <cstdint>
#include <string>

#include "ControllerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farmtest {
namespace {

namespace names = app::farm_names;

// Field sizes as the level designer would set them on the farm's books.
Tweak fields(int eggs, int chickens) {
    // The lambda holds both sizes by value because boot() runs it later, after buildFarmScene has
    // placed the books and before the first frame is stepped.
    return [eggs, chickens](engine::Scene& scene) {
        auto* books = scene.findByName("FarmModel")->getComponent<farm::ModelHost>();
        books->rules.maxEggFieldBase = eggs;
        books->rules.maxChickenFieldBase = chickens;
    };
}

// Hands the egg pool a count without placing eggs. The texts, gauge and locks follow within the
// call, so tests read them without stepping a frame.
void reportEggs(int n) {
    toolkit::PoolingSystemSingle<farm::Egg>::Instance()->ActiveCount(n);
}
void reportChickens(int n) {
    toolkit::PoolingSystemSingle<farm::Merge_Chicken>::Instance()->ActiveCount(n);
}

class HudTest : public ControllerTest {
  protected:
    // The "Warning" flag changes as soon as a count is reported, but the animator's current state
    // follows only once frames are stepped.
    engine::Animator& gaugeAnim(const char* name) { return component<engine::Animator>(name); }
    float gaugeFill(const char* name) { return component<engine::Slider>(name).value(); }
};

TEST_F(HudTest, StartsWithTheSavedAmountsAndEmptyGauges) {
    // With no tweak the default field sizes apply, 10 eggs and 5 chickens. The chicken counter
    // pads to two digits and the egg counter does not.
    boot();
    EXPECT_EQ(text(names::kGoldText), "200");
    EXPECT_EQ(text(names::kGemText), "0");
    EXPECT_EQ(text(names::kEggStockText), "0");
    EXPECT_EQ(text(names::kEggCountText), "0/10");
    EXPECT_EQ(text(names::kChickenCountText), "00/05");
    EXPECT_EQ(gaugeFill(names::kEggGauge), 0.0f);
    EXPECT_FALSE(gaugeAnim(names::kEggGauge).getBool("Warning"));
    EXPECT_EQ(engine::time().targetFrameRate, 60);
    EXPECT_TRUE(engine::time().neverSleep);
}

// The unnamed namespace keeps this type apart from the AmountCase in OfflineEarningsTest.cpp,
// which has different fields.
struct AmountCase {
    const char* what;
    std::int64_t value;
    const char* counter;
    const char* shown;
};

class HudAmountTest : public HudTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(HudAmountTest, CountersFollowTheBooks) {
    boot();
    const AmountCase& c = GetParam();
    const std::string what = c.what;
    // The name in the case picks the one amount to change. A name matching none of these would
    // leave the books as booted, so a new kind of amount needs its own branch. Egg values must fit
    // an int because of the cast.
    if (what == "gold") byHand(model()).setGold(c.value);
    if (what == "gems") byHand(model()).setGems(c.value);
    if (what == "eggs") byHand(model()).addEggs(static_cast<int>(c.value));
    EXPECT_EQ(text(c.counter), c.shown);
}

// The Korean units step by ten thousand: 123456789 / 100000000 = 1.2345 gives "1.23억", and 12345 /
// 10000 = 1.2345 gives "1.23만". 9999 lies just under the first unit and stays plain.
INSTANTIATE_TEST_SUITE_P(
    Units, HudAmountTest,
    ::testing::Values(AmountCase{"gold", 123456789, names::kGoldText, "1.23억"},
                      AmountCase{"gold", 9999, names::kGoldText, "9999"},
                      // Gems too: a 19-digit count would not fit the counter.
                      AmountCase{"gems", 123456789, names::kGemText, "1.23억"},
                      AmountCase{"gems", 999, names::kGemText, "999"},
                      AmountCase{"eggs", 12345, names::kEggStockText, "1.23만"}),
    [](const auto& info) {
        // The value is part of the name because several cases share the same word, and GoogleTest
        // needs unique names within a suite.
        return std::string(info.param.what) + std::to_string(info.param.value);
    });

TEST_F(HudTest, ChickenCountIsZeroPaddedAndAFullFieldWarnsAndLocksTheButton) {
    boot(at(2026, 12, 22), fields(30, 12));
    reportChickens(5);
    EXPECT_EQ(text(names::kChickenCountText), "05/12");
    EXPECT_TRUE(gm().isChickenUnlock);
    EXPECT_FALSE(gaugeAnim(names::kChickenGauge).getBool("Warning"));

    // The count reaching the maximum is what counts as full: 12 of 12 fills the gauge to 1.0 and
    // turns isChickenUnlock off, while 5 of 12 left it on.
    reportChickens(12);
    EXPECT_EQ(text(names::kChickenCountText), "12/12");
    EXPECT_EQ(gaugeFill(names::kChickenGauge), 1.0f);
    EXPECT_TRUE(gaugeAnim(names::kChickenGauge).getBool("Warning"));
    EXPECT_FALSE(gm().isChickenUnlock);
    EXPECT_FALSE(gm().isChickenUnlock);
}

TEST_F(HudTest, AFullEggFieldLocksLayingAndPulsesTheGauge) {
    boot(at(2026, 12, 22), fields(30, 5));
    reportEggs(30);
    EXPECT_EQ(text(names::kEggCountText), "30/30");
    EXPECT_TRUE(gm().isEggLock);
    EXPECT_TRUE(gaugeAnim(names::kEggGauge).getBool("Warning"));
    // Six frames at 1/60 s, enough for the animator to act on the flag and enter the "Warning"
    // state, with the "Warn" child switched on.
    seconds(0.1f);
    EXPECT_EQ(gaugeAnim(names::kEggGauge).currentStateName(), "Warning");
    EXPECT_TRUE(object(names::kEggGauge).transform().find("Warn")->gameObject().activeSelf());

    // One egg below the maximum is already enough to let hens lay again and to end the warning;
    // there is no wider margin.
    reportEggs(29);
    EXPECT_FALSE(gm().isEggLock);
    EXPECT_FALSE(gaugeAnim(names::kEggGauge).getBool("Warning"));
    EXPECT_FLOAT_EQ(gaugeFill(names::kEggGauge), 29.0f / 30.0f);
    seconds(0.1f);
    EXPECT_EQ(gaugeAnim(names::kEggGauge).currentStateName(), "Normal");
    EXPECT_FALSE(object(names::kEggGauge).transform().find("Warn")->gameObject().activeSelf());
}

TEST_F(HudTest, AFieldUpgradeRefreshesCountsAndGauges) {
    boot(at(2026, 12, 22), fields(10, 5));
    reportChickens(5);
    EXPECT_FALSE(gm().isChickenUnlock);
    // No new count is reported after the upgrade, so the display has to judge the last count, 5,
    // against the new maximum of 6 by itself.
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxChickenField, 1);
    EXPECT_EQ(text(names::kChickenCountText), "05/06");
    EXPECT_FALSE(gaugeAnim(names::kChickenGauge).getBool("Warning"));
    EXPECT_TRUE(gm().isChickenUnlock);

    reportEggs(10);
    // One level adds ten places here: 10 of 10 was full, 10 of 20 is half, so the gauge drops to
    // 0.5 and the lock lifts.
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxEggField, 1);
    EXPECT_EQ(text(names::kEggCountText), "10/20");
    EXPECT_FALSE(gm().isEggLock);
    EXPECT_FLOAT_EQ(gaugeFill(names::kEggGauge), 0.5f);
}

TEST_F(HudTest, BadgesStartHiddenAndTheBooksRaiseTheCollectionBadge) {
    boot();
    // A badge that was never placed reads as hidden, which would satisfy the checks below, so the
    // lambda records a failure of its own for an empty reference.
    auto badge = [&](const engine::Ref<engine::GameObject>& b) {
        EXPECT_TRUE(b) << "badge not placed";
        return b && b->activeSelf();
    };
    EXPECT_FALSE(badge(gm().hud->labAlert));
    EXPECT_FALSE(badge(gm().hud->upgradeAlert));
    EXPECT_FALSE(badge(gm().hud->collectionAlert));
    EXPECT_FALSE(badge(gm().hud->questAlert));

    // Amounts add up across calls: 99 stays below the threshold, and one more reaches 100.
    byHand(model()).inputChicken(model().tagOf(0), 99);
    EXPECT_FALSE(badge(gm().hud->collectionAlert));
    byHand(model()).inputChicken(model().tagOf(0), 1);  // the hundredth made
    EXPECT_TRUE(badge(gm().hud->collectionAlert));
    gm().setQuestAlert(true);
    gm().setQuestAlert(false);
    EXPECT_FALSE(badge(gm().hud->questAlert));
}

TEST_F(HudTest, LeavingTheSceneTakesTheBooksAndThePools) {
    boot();
    reportChickens(3);
    // Number 3 is used because boot() has already registered the restart scene as 2. The empty
    // builder brings no books or controller of its own that could hide a leftover.
    eng().scenes().registerScene(3, "Empty", [](engine::Scene&) {});
    eng().scenes().loadSceneNow(3);
    EXPECT_EQ(farm::ModelHost::Existing(), nullptr);
    EXPECT_FALSE(toolkit::PoolingSystemSingle<farm::Merge_Chicken>::HasInstance());
}

}  // namespace
}  // namespace farmtest
