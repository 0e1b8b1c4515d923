// Upgrades, their effects and prices, the buff formulas and the chicken odds.
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "farm/skills/SkillManager.h"
#include "toolkit/util/Toasts.h"

namespace farmtest {
namespace {

using farm::SkillManager;
// Checks how upgrade, buff and odds levels turn into effects, prices and draws, and how they are
// saved. A test first edits the skills_ lists or seeds the save files, because the scene start
// loads and trims the levels. It then raises levels by hand, or buys an odds level through the
// skill manager, and reads the model, the files, the toasts and the log. A restart shows what
// survives. The largest int is used as a level, step or base to show that sums stick at the end
// instead of wrapping.
constexpr int kMax32 = std::numeric_limits<int>::max();

class SkillTest : public FarmTest {};

TEST_F(SkillTest, NewGameStartsAtLevelZeroWithBaseFields) {
    startScene();
    EXPECT_EQ(model().level(farm::Upgrade::OutEggSpeed), 0);
    EXPECT_EQ(model().level(farm::Upgrade::EggCostUp), 0);
    EXPECT_EQ(model().level(farm::Upgrade::EggAmountUp), 0);
    EXPECT_EQ(model().maxEggField(), 10);
    EXPECT_EQ(model().maxChickenField(), 5);
    EXPECT_EQ(model().grantLevel(farm::Buff::RareReward), 0);
    // Odds for every kind but the first, each at its level-0 entry.
    const auto& odds = model().oddsNow();
    // The first kind has no entry at all, not a zero one, so four kinds give three entries. The
    // size is asserted because the loop below dereferences its lookups.
    EXPECT_FALSE(odds.contains(tag(1)));
    ASSERT_EQ(odds.size(), 3u);
    for (int level = 2; level <= 4; ++level)
        EXPECT_EQ(*odds.find(tag(level)), 0.f);
}

TEST_F(SkillTest, EffectsAndPricesReadTheCurrentLevelAndMinusOnePastTheList) {
    startScene();
    byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 1);
    byHand(model()).raiseUpgrade(farm::Upgrade::EggAmountUp, 1);
    byHand(model()).raiseUpgrade(farm::Upgrade::EggCostUp, 1);

    // Level 1 shortens the interval by a quarter: 10 x (1 - 0.25) = 7.5.
    EXPECT_FLOAT_EQ(model().layingInterval(10.f), 7.5f);
    EXPECT_EQ(model().eggAmountBonus(0), 2);  // 2.9 truncated
    EXPECT_EQ(model().eggPriceBonus(0), 1);   // 1.5 truncated

    struct Case {
        const char* name;
        double value;
        double expected;
    };
    auto& s = skills();
    const farm::FarmModel& m = model();
    // The second argument is a step from the current level, not a level. The speed is at level 1
    // with entries up to level 2, so step 1 reads the last entry, step 2 is past the end and step
    // -2 falls below zero; both give -1. The two field upgrades are still at level 0, so egg field
    // step 3 reads the last price, 300, and step 4 gives -1.
    const Case cases[] = {
        {"speed now", s.getOutEggSpeedPassive(0), 0.25},
        {"speed next", s.getOutEggSpeedPassive(1), 0.5},
        {"speed past", s.getOutEggSpeedPassive(2), -1},
        {"speed below", s.getOutEggSpeedPassive(-2), -1},
        {"egg amount next", static_cast<double>(m.eggAmountBonus(1)), 4},
        {"egg amount past", static_cast<double>(m.eggAmountBonus(2)), -1},
        {"egg cost past", static_cast<double>(m.eggPriceBonus(2)), -1},
        {"speed price next", static_cast<double>(m.upgradePrice(farm::Upgrade::OutEggSpeed, 1)),
         20},
        {"speed price past", static_cast<double>(m.upgradePrice(farm::Upgrade::OutEggSpeed, 2)),
         -1},
        {"egg cost price next", static_cast<double>(m.upgradePrice(farm::Upgrade::EggCostUp, 1)),
         6},
        {"egg amount price past",
         static_cast<double>(m.upgradePrice(farm::Upgrade::EggAmountUp, 2)), -1},
        {"egg field price", static_cast<double>(m.upgradePrice(farm::Upgrade::MaxEggField, 3)),
         300},
        {"egg field price past", static_cast<double>(m.upgradePrice(farm::Upgrade::MaxEggField, 4)),
         -1},
        {"chicken field price",
         static_cast<double>(m.upgradePrice(farm::Upgrade::MaxChickenField, 1)), 150},
        {"huge step", static_cast<double>(m.upgradePrice(farm::Upgrade::MaxChickenField, kMax32)),
         -1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;
}

TEST_F(SkillTest, OutOfRangeDataEntriesDoNotBreakTheTruncation) {
    // Converting a float outside the int range, or a NaN, straight to int is undefined in C++. The
    // bonus must therefore be limited first: too large gives the largest int, too small the
    // smallest, and NaN gives 0.
    skills_.eggAmountUpData = {3e10f, -3e10f, std::numeric_limits<float>::quiet_NaN()};
    startScene();
    EXPECT_EQ(model().eggAmountBonus(0), kMax32);
    EXPECT_EQ(model().eggAmountBonus(1), std::numeric_limits<int>::min());
    EXPECT_EQ(model().eggAmountBonus(2), 0);
}

TEST_F(SkillTest, FieldUpgradesRecomputeSaveAndAnnounce) {
    startScene();
    int fieldChanges = 0;
    // Adding the bool counts just the changes that carry FieldMax, so each raise below must
    // announce it exactly once.
    model().changed.add(
        [&](const farm::Changes& c) { fieldChanges += c.has(farm::Changes::FieldMax); });

    // Three levels of 10 on a base of 10 give 40; the chicken field grows by one a level, so 5
    // becomes 8.
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxEggField, 3);
    EXPECT_EQ(model().maxEggField(), 40);
    EXPECT_EQ(fieldChanges, 1);
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxChickenField, 3);
    EXPECT_EQ(model().maxChickenField(), 8);
    EXPECT_EQ(fieldChanges, 2);
    EXPECT_EQ(saves().getInt("SkillUpgradeLv", "MaxEggFieldLvPassive", -1), 3);
    EXPECT_EQ(saves().getInt("SkillUpgradeLv", "MaxChickenFieldLvPassive", -1), 3);
}

TEST_F(SkillTest, EditorFieldSizesAndHugeLevelsGiveSaneMaxima) {
    startEngine();
    // A saved level past the price list is brought back to the highest level the list has.
    saves().setInt("SkillUpgradeLv", "MaxChickenFieldLvPassive", kMax32);
    startScene([](engine::Scene& scene) {
        // These rules replace the defaults for this scene: the egg field starts at 30 and gains 5
        // a level, so two levels give 40.
        farm::FarmRules rules;
        rules.maxEggFieldBase = 30;
        rules.addMaxEggField = 5;
        rules.maxChickenFieldBase = kMax32 - 1;  // a huge design value sticks at the int end
        placeBooks(scene, rules);
        place<SkillManager>(scene, "SkillManager");
    });
    EXPECT_EQ(model().maxEggField(), 30);
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxEggField, 2);
    EXPECT_EQ(model().maxEggField(), 40);
    EXPECT_EQ(model().level(farm::Upgrade::MaxChickenField), 3);
    EXPECT_EQ(saves().getInt("SkillUpgradeLv", "MaxChickenFieldLvPassive", -1), 3);
    EXPECT_TRUE(log().contains("SkillUpgradeLv/MaxChickenFieldLvPassive"));
    // The base is one below the largest int and the level was cut to 3, so a plain sum would
    // overflow; the maximum stops at the end of the range.
    EXPECT_EQ(model().maxChickenField(), kMax32);
}

TEST_F(SkillTest, EveryLevelIsSavedAndReloaded) {
    struct Case {
        const char* key;
        // Plain function pointers let upgrades and buff grants, which have different calls and
        // enums, share one table. The lambdas must stay without captures to convert to them.
        void (*raise)(farm::FarmModelTestAccess&, int);
        int (*read)(const farm::FarmModel&);
    };
    const Case cases[] = {
        {"OutEggSpeedPassive",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseUpgrade(farm::Upgrade::OutEggSpeed, n); },
         [](const farm::FarmModel& f) { return f.level(farm::Upgrade::OutEggSpeed); }},
        {"EggCostUpPassive",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseUpgrade(farm::Upgrade::EggCostUp, n); },
         [](const farm::FarmModel& f) { return f.level(farm::Upgrade::EggCostUp); }},
        {"EggAmountUpPassive",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseUpgrade(farm::Upgrade::EggAmountUp, n); },
         [](const farm::FarmModel& f) { return f.level(farm::Upgrade::EggAmountUp); }},
        {"MaxEggFieldLvPassive",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseUpgrade(farm::Upgrade::MaxEggField, n); },
         [](const farm::FarmModel& f) { return f.level(farm::Upgrade::MaxEggField); }},
        {"MaxChickenFieldLvPassive",
         [](farm::FarmModelTestAccess& b, int n) {
             b.raiseUpgrade(farm::Upgrade::MaxChickenField, n);
         },
         [](const farm::FarmModel& f) { return f.level(farm::Upgrade::MaxChickenField); }},
        {"AutoEggInputBuff",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseGrant(farm::Buff::AutoEggInput, n); },
         [](const farm::FarmModel& f) { return f.grantLevel(farm::Buff::AutoEggInput); }},
        {"OutEggSpeedDuobleBuff",
         [](farm::FarmModelTestAccess& b, int n) {
             b.raiseGrant(farm::Buff::OutEggSpeedDouble, n);
         },
         [](const farm::FarmModel& f) { return f.grantLevel(farm::Buff::OutEggSpeedDouble); }},
        {"RareReward",
         [](farm::FarmModelTestAccess& b, int n) { b.raiseGrant(farm::Buff::RareReward, n); },
         [](const farm::FarmModel& f) { return f.grantLevel(farm::Buff::RareReward); }},
    };
    // Lists long enough for every level below (a level is kept within its list).
    for (auto* list : {&skills_.outEggSpeedData, &skills_.eggCostUpData, &skills_.eggAmountUpData})
        list->resize(12, 0.5f);
    // The price lists limit levels too, and the field upgrades have no effect list here, just
    // prices. Twelve entries cover levels 0 to 11, above the highest upgrade level reached, 6.
    for (auto* list :
         {&skills_.outEggSpeedCostData, &skills_.eggCostUpCostData, &skills_.eggAmountUpCostData,
          &skills_.eggFieldMaxCostData, &skills_.chickenFieldMaxCostData})
        list->resize(12, 1);
    startScene();
    int step = 0;
    for (const Case& c : cases) {
        ++step;  // distinct per level, so two levels sharing a key would show
        // Kept in a named variable because the raise functions take a non-const reference, which
        // cannot bind to a temporary.
        farm::FarmModelTestAccess books = byHand(model());
        c.raise(books, step);
        // The second raise must add to the first, not replace it: the third case goes to 3 and
        // then to 4.
        c.raise(books, 1);
    }
    restart(at(2026, 12, 23));
    step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ++step;
        EXPECT_EQ(c.read(model()), step + 1);
        EXPECT_EQ(saves().getInt("SkillUpgradeLv", c.key, -1), step + 1);
    }
    // The egg field is the fourth case and ends at level 5; the chicken field is the fifth and
    // ends at level 6.
    EXPECT_EQ(model().maxEggField(), 10 + 5 * 10);
    EXPECT_EQ(model().maxChickenField(), 5 + 6);
}

TEST_F(SkillTest, BuffLengthsAndGemReward) {
    struct Case {
        int grantLv;
        float seconds;
        int gems;
    };
    // The length is 120 s plus 30 s for each full five levels, and the reward is 10 gems plus the
    // level. Level 12 gives 12 / 5 = 2 steps, so 180 s, and 22 gems. At the largest int the added
    // 10 would overflow, so the gems stay at that maximum.
    const Case cases[] = {
        {0, 120, 10},
        {4, 120, 14},
        {5, 150, 15},
        {12, 180, 22},
        {kMax32, 120.f + 30.f * (kMax32 / 5), kMax32},
    };
    startEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grantLv);
        saves().setInt("SkillUpgradeLv", "AutoEggInputBuff", c.grantLv);
        // The key must be spelled exactly as it is saved, "Duoble" included, or the seeded level
        // would not be found.
        saves().setInt("SkillUpgradeLv", "OutEggSpeedDuobleBuff", c.grantLv);
        saves().setInt("SkillUpgradeLv", "RareReward", c.grantLv);
        // Each case needs a new scene, since the levels written above take effect when they are
        // loaded.
        startScene();
        EXPECT_FLOAT_EQ(model().buffSeconds(farm::Buff::AutoEggInput), c.seconds);
        EXPECT_FLOAT_EQ(model().buffSeconds(farm::Buff::OutEggSpeedDouble), c.seconds);
        EXPECT_EQ(model().rareRewardAmount(), c.gems);
    }
}

// Draws many purchases and counts the kinds.
std::map<std::string, int> drawMany(const farm::FarmModel& m, int n) {
    // A kind that was not drawn gets no entry: count() then gives 0, while at() would throw.
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i)
        ++seen[m.drawChickenKind()];
    return seen;
}

TEST_F(SkillTest, WithNoOddsEveryPurchaseIsTheFirstKind) {
    startScene();
    const auto seen = drawMany(model(), 300);
    EXPECT_EQ(seen, (std::map<std::string, int>{{tag(1), 300}}));
    // Falling through to the first kind writes no draw line; the next test expects one for each
    // win of the top kind.
    EXPECT_FALSE(log().contains("뽑기"));
}

TEST_F(SkillTest, TopKindAtHundredPercentAlmostAlwaysWins) {
    startEngine();
    saves().setInt("ChickenUpgradeLv", tag(4), 20);  // 100 %
    saves().setInt("ChickenUpgradeLv", tag(2), 20);  // 20 %, tried only after the top kind
    startScene();
    const auto seen = drawMany(model(), 300);
    EXPECT_GE(seen.at(tag(4)), 299);
    EXPECT_EQ(log().count("뽑기" + tag(4)), seen.at(tag(4)));
}

TEST_F(SkillTest, OddsAreInPercentOfAHundred) {
    startEngine();
    saves().setInt("ChickenUpgradeLv", tag(4), 10);  // 50 %
    saves().setInt("ChickenUpgradeLv", tag(3), 8);   // 20 % of what the top kind leaves
    startScene();
    const auto seen = drawMany(model(), 4000);
    // Expected shares 50 %, 10 %, 40 %; wide bands, the draw is seeded.
    EXPECT_NEAR(seen.at(tag(4)), 2000, 160);
    // Of 4000 draws the top kind takes about 2000. The third kind takes 20 % of the other 2000,
    // about 400, and the remaining 1600 fall to the first kind.
    EXPECT_NEAR(seen.at(tag(3)), 400, 90);
    EXPECT_NEAR(seen.at(tag(1)), 1600, 160);
    // The second kind is still at level 0, so its chance is zero and it must not appear even once.
    EXPECT_EQ(seen.count(tag(2)), 0u);
}

TEST_F(SkillTest, BuyingAnOddsLevelWithGems) {
    startScene();
    // The third kind's row opens once it is reached and the kind below stands at its mark.
    model().setHighLevel(3);
    byHand(model()).raiseOdds(tag(2), farm::FarmModel::kOddsOpenNextAt);
    // Set after the high level, which can itself pay gems. The purchase takes 10 of these 25 and
    // leaves 15, and the next level then costs 11.
    byHand(model()).setGems(25);
    EXPECT_EQ(model().oddsPrice(tag(3)), 10);
    EXPECT_TRUE(skills().upgradeChickenPercent(tag(3)));
    EXPECT_EQ(model().gems(), 15);
    EXPECT_EQ(model().oddsLevel(tag(3)), 1);
    EXPECT_FLOAT_EQ(*model().oddsNow().find(tag(3)), 2.5f);
    // Step 1 looks one level ahead: level 1 gives 2.5 %, level 2 gives 5 %.
    EXPECT_FLOAT_EQ(model().oddsPercent(tag(3), 1), 5.f);
    EXPECT_EQ(saves().getInt("ChickenUpgradeLv", tag(3), -1), 1);
    EXPECT_EQ(model().oddsPrice(tag(3)), 11);

    restart(at(2026, 12, 22, 11));
    EXPECT_EQ(model().oddsLevel(tag(3)), 1);
    EXPECT_FLOAT_EQ(*model().oddsNow().find(tag(3)), 2.5f);
}

TEST_F(SkillTest, TooFewGemsShowsTheToastAndChangesNothing) {
    startScene();
    model().setHighLevel(2);
    byHand(model()).setGems(9);
    EXPECT_FALSE(skills().upgradeChickenPercent(tag(2)));
    EXPECT_EQ(toasts(), std::vector<std::string>{"보유 보석이 부족합니다."});
    EXPECT_EQ(model().gems(), 9);
    EXPECT_EQ(model().oddsLevel(tag(2)), 0);
    // The refused purchase writes nothing, so the odds file is not even created.
    EXPECT_FALSE(saves().hasFile("ChickenUpgradeLv"));
}

TEST_F(SkillTest, WithoutAToastPopupTheRefusalIsLogged) {
    startScene();
    model().setHighLevel(2);
    byHand(model()).setGems(0);  // the gems the new level paid
    EXPECT_FALSE(skills().upgradeChickenPercent(tag(2)));
    EXPECT_TRUE(log().contains("보유 보석이 부족합니다."));
}

TEST_F(SkillTest, TopOddsLevelRefusesSilently) {
    startEngine();
    saves().setInt("ChickenUpgradeLv", tag(2), 20);
    startScene();
    byHand(model()).setGems(1000);
    // Level 20 is the last, so the step past it gives -1. With 1000 gems in hand, a shortage
    // cannot be the reason for the refusal.
    EXPECT_FLOAT_EQ(model().oddsPercent(tag(2), 1), -1.f);
    EXPECT_FLOAT_EQ(model().oddsPercent(tag(2), 0), 20.f);
    EXPECT_FALSE(skills().upgradeChickenPercent(tag(2)));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(model().gems(), 1000);
}

TEST_F(SkillTest, AddChickenPercentIsCutAtTheTopLevel) {
    startScene();
    byHand(model()).raiseOdds(tag(4), 25);
    EXPECT_EQ(model().oddsLevel(tag(4)), 20);
    EXPECT_FLOAT_EQ(*model().oddsNow().find(tag(4)), 100.f);
    EXPECT_EQ(saves().getInt("ChickenUpgradeLv", tag(4), -1), 20);
    // The level is already 20, so adding first and cutting afterwards would overflow; the raise
    // has to be limited before the sum.
    byHand(model()).raiseOdds(tag(4), kMax32);  // no wrap past the top
    EXPECT_EQ(model().oddsLevel(tag(4)), 20);
}

TEST_F(SkillTest, TheFirstKindHasNoOdds) {
    startScene();
    byHand(model()).setGems(1000);
    EXPECT_FALSE(skills().upgradeChickenPercent(tag(1)));
    byHand(model()).raiseOdds(tag(1), 1);
    // Raising the first kind by hand must not create an entry for it either.
    EXPECT_FALSE(model().oddsNow().contains(tag(1)));
    EXPECT_EQ(model().gems(), 1000);
}

TEST_F(SkillTest, KindsWithoutOddsDataCostNothingAndGiveZero) {
    skills_.chickenUpgradePercentDic.erase("Chicken03");
    // Five prices cover levels 0 to 4, but the saved level is 7. A missing odds price reads as 0,
    // unlike an upgrade price past its list, which reads as -1.
    skills_.chickenUpgradeCostDic["Chicken02"].resize(5);
    startEngine();
    saves().setInt("ChickenUpgradeLv", tag(2), 7);
    startScene();
    EXPECT_EQ(model().oddsPrice(tag(3)), 0);
    EXPECT_FLOAT_EQ(model().oddsPercent(tag(3), 0), 0.f);
    EXPECT_EQ(model().oddsPrice(tag(2)), 0);  // price list shorter than the level
}

TEST_F(SkillTest, ResetSaveStartsTheUpgradesOver) {
    startScene();
    byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 2);
    byHand(model()).raiseOdds(tag(2), 3);
    model().wipeSaves();
    EXPECT_FALSE(saves().hasFile("SkillUpgradeLv"));
    EXPECT_FALSE(saves().hasFile("ChickenUpgradeLv"));
    // The wipe removes the files; the levels are read again only after a restart has loaded the
    // emptied save.
    restart(at(2026, 12, 22, 12));
    EXPECT_EQ(model().level(farm::Upgrade::OutEggSpeed), 0);
    EXPECT_EQ(model().oddsLevel(tag(2)), 0);
}

TEST_F(SkillTest, ASecondUpgradeManagerIsDroppedWithoutASecondSetUp) {
    SkillManager* first = nullptr;
    startScene([&](engine::Scene& scene) {
        placeBooks(scene);
        first = place<SkillManager>(scene, "SkillManager");
        place<SkillManager>(scene, "SkillManager (2)");
    });
    eng().stepFrames(1);
    EXPECT_EQ(SkillManager::Instance(), first);
    // The whole second object is gone after one frame, not just its component, and the first stays
    // the registered instance.
    EXPECT_EQ(eng().scenes().findObject("SkillManager (2)"), nullptr);
}

TEST_F(SkillTest, UpgradeManagerIsNeverMadeOnDemand) {
    startScene([](engine::Scene&) {});
    // Asking for the instance in an empty scene returns null and writes the log line checked next,
    // so this call has to come first.
    EXPECT_EQ(SkillManager::Instance(), nullptr);
    EXPECT_TRUE(log().contains("There's no active SkillManager in this scene"));
}

}  // namespace
}  // namespace farmtest
