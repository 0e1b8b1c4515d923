// The farm's model on its own: no engine, no scene. Each verb either refuses and changes nothing
// (not in memory, not in the saves, no announcement) or does its whole change, saved, and then
// announces it once.
#include <limits>
#include <string>
#include <vector>

#include "ModelFixture.h"

namespace farmtest {
namespace {

TEST_F(FarmModelTest, BuyingBooksEverythingInOneAnnouncedChange) {
    const auto bought = m().buyChicken();
    ASSERT_TRUE(bought.ok());
    EXPECT_EQ(bought.tag, tag(1));  // every other kind's odds start at 0
    EXPECT_EQ(m().gold(), 100);
    EXPECT_EQ(m().chickenPrice(), 200);
    EXPECT_EQ(m().chickenCount(tag(1)), 1);
    EXPECT_EQ(m().madeCount(tag(1)), 1);
    EXPECT_EQ(m().questCount(Quest::ChickenBuy), 1);
    EXPECT_EQ(m().questCount(Quest::UseGold), 100);
    EXPECT_EQ(m().lifetime(farm::Lifetime::AddChickenBtn), 1);
    ASSERT_EQ(heard.size(), 1u);
    for (auto bit : {Changes::Gold, Changes::ChickenPrice, Changes::Chickens, Changes::Made,
                     Changes::Lifetime})
        EXPECT_TRUE(heard[0].has(bit)) << bit;
    EXPECT_TRUE(heard[0].hasQuest(Quest::ChickenBuy));
    EXPECT_TRUE(heard[0].hasQuest(Quest::UseGold));

    open();  // what a restart finds
    EXPECT_EQ(m().gold(), 100);
    EXPECT_EQ(m().chickenPrice(), 200);
    EXPECT_EQ(m().chickenCount(tag(1)), 1);
    EXPECT_EQ(m().questCount(Quest::ChickenBuy), 1);
    EXPECT_EQ(m().lifetime(farm::Lifetime::AddChickenBtn), 1);
}

// The buy button's face reads this query; gold equal to the price buys.
TEST_F(FarmModelTest, GoldEqualToThePriceBuys) {
    byHand(m()).setGold(100);
    EXPECT_EQ(m().canBuyChicken(), Refusal::None);
    EXPECT_TRUE(m().buyChicken().ok());
    EXPECT_EQ(m().gold(), 0);
}

TEST_F(FarmModelTest, ASoundSwitchIsSavedAndReadBack) {
    EXPECT_FALSE(m().muted(farm::SoundSwitch::Music));
    ASSERT_TRUE(m().setMuted(farm::SoundSwitch::Music, true).ok());
    EXPECT_TRUE(saves().getBool("GameSystem", "SoundBGM", false));
    EXPECT_FALSE(saves().hasKey("GameSystem", "SoundEFFECT"));
    open();
    EXPECT_TRUE(m().muted(farm::SoundSwitch::Music));
    EXPECT_FALSE(m().muted(farm::SoundSwitch::Effects));
}

TEST_F(FarmModelTest, RefusedVerbsChangeNothing) {
    // The second kind reached, and the gems it paid spent again.
    m().setHighLevel(2);
    byHand(m()).setGems(0);
    // Too little gold for the first chicken after one purchase (100 left, price 200).
    ASSERT_TRUE(m().buyChicken().ok());
    EXPECT_EQ(m().canBuyChicken(), Refusal::NoGold);
    expectRefused(Refusal::NoGold, [&] { return m().buyChicken(); });
    expectRefused(Refusal::NotReady, [&] { return m().merge(1); });  // one is not a pair
    expectRefused(Refusal::TopLevel, [&] { return m().merge(4); });
    expectRefused(Refusal::UnknownKind, [&] { return m().addChicken(9); });
    expectRefused(Refusal::NoGold, [&] { return m().buyUpgrade(Upgrade::MaxChickenField); });
    expectRefused(Refusal::NoGems, [&] { return m().buyUpgrade(Upgrade::OutEggSpeed); });
    expectRefused(Refusal::NoGems, [&] { return m().buyOdds(tag(2)); });
    expectRefused(Refusal::UnknownKind, [&] { return m().buyOdds(tag(1)); });
    expectRefused(Refusal::NotReady, [&] { return m().buyOdds(tag(3)); });  // its row is locked
    expectRefused(Refusal::NotReady, [&] { return m().claimCollection(tag(1)); });
    expectRefused(Refusal::NotReady, [&] { return m().claimQuestTier(Quest::ChickenBuy, 10, 5); });
    expectRefused(Refusal::NoGold, [&] { return m().spendGold(101); });
    expectRefused(Refusal::NoGems, [&] { return m().spendGems(1); });
    const farm::BuyerPtr buyer = m().createBuyer(12);
    expectRefused(Refusal::EggsShort, [&] { return m().sell(buyer); });
    expectRefused(Refusal::BuyerGone, [&] { return m().sell(m().drawBuyer(false)); });
}

TEST_F(FarmModelTest, AFullFieldRefusesBothWaysOfAddingAChicken) {
    m().grantGold(1000000);
    for (int i = 0; i < m().maxChickenField(); ++i)
        ASSERT_TRUE(m().buyChicken().ok()) << i;
    EXPECT_EQ(m().canBuyChicken(), Refusal::FieldFull);
    expectRefused(Refusal::FieldFull, [&] { return m().buyChicken(); });
    expectRefused(Refusal::FieldFull, [&] { return m().addChicken(2); });
}

TEST_F(FarmModelTest, AMergeTakesTwoAndBooksOneWithTheNewLevelsGems) {
    m().addChicken(1);
    m().addChicken(1);
    m().addChicken(1);
    heard.clear();
    const auto merged = m().merge(1);
    ASSERT_TRUE(merged.ok());
    EXPECT_EQ(merged.level, 2);
    EXPECT_TRUE(merged.newHighLevel);
    EXPECT_EQ(m().chickenCount(tag(1)), 1);
    EXPECT_EQ(m().chickenCount(tag(2)), 1);
    EXPECT_EQ(m().madeCount(tag(2)), 1);
    EXPECT_EQ(m().highLevel(), 2);
    EXPECT_EQ(m().gems(), 100);
    EXPECT_EQ(m().questCount(Quest::Merge), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].reachedLevel, 2);

    m().addChicken(1);
    ASSERT_TRUE(m().merge(1).ok());  // level 2 again: no second payment
    EXPECT_EQ(m().gems(), 100);
    EXPECT_EQ(m().chickenCount(tag(2)), 2);

    open();
    EXPECT_EQ(m().chickenCount(tag(1)), 0);
    EXPECT_EQ(m().chickenCount(tag(2)), 2);
    EXPECT_EQ(m().highLevel(), 2);
    // A kind saved as 0 still counts as owned once loaded, as it did when it was saved.
    EXPECT_EQ(m().ownedTags(), (std::vector<std::string>{tag(1), tag(2)}));
}

TEST_F(FarmModelTest, ASaleTakesTheEggsPaysAndCountsTheDay) {
    m().collectEggs(30, 3);
    const farm::BuyerPtr buyer = m().createBuyer(12);  // 12 x 25 gold
    heard.clear();
    const auto sold = m().sell(buyer);
    ASSERT_TRUE(sold.ok());
    EXPECT_EQ(sold.gold, 300);
    EXPECT_EQ(m().eggs(), 18);
    EXPECT_EQ(m().gold(), 500);
    EXPECT_TRUE(m().buyers().empty());
    EXPECT_EQ(m().totalRequestEggs(), 0);
    EXPECT_EQ(m().questCount(Quest::BuyerSale), 1);
    EXPECT_EQ(m().questCount(Quest::UseGold), 0);  // earning is not spending
    EXPECT_EQ(m().lifetime(farm::Lifetime::BuyerSale), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Changes::Buyers));
    expectRefused(Refusal::BuyerGone, [&] { return m().sell(buyer); });  // sold once only
}

TEST_F(FarmModelTest, AVipVideoSalePaysTenTimesAndStopsAtTheIntEnd) {
    m().grantEggs(std::numeric_limits<std::int32_t>::max());
    const farm::BuyerPtr buyer = m().createBuyer(100000000);  // 2.5e9 gold, sticks at the int end
    EXPECT_EQ(buyer->price, std::numeric_limits<std::int32_t>::max());
    const auto sold = m().sell(buyer, true);
    ASSERT_TRUE(sold.ok());
    EXPECT_EQ(sold.gold, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(m().gold(),
              200 + static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()));
}

TEST_F(FarmModelTest, UpgradesArePaidInTheirCurrencyAndAnEggPriceUpgradeRepricesTheBuyers) {
    m().grantGold(1000);
    m().grantGems(100);
    const farm::BuyerPtr buyer = m().createBuyer(10);
    EXPECT_EQ(buyer->price, 250);

    ASSERT_TRUE(m().buyUpgrade(Upgrade::MaxEggField).ok());  // 100 gold
    EXPECT_EQ(m().gold(), 1100);
    EXPECT_EQ(m().questCount(Quest::UseGold), 100);
    EXPECT_EQ(m().maxEggField(), 20);

    heard.clear();
    ASSERT_TRUE(m().buyUpgrade(Upgrade::EggCostUp).ok());  // 5 gems, +1.5 gold an egg
    EXPECT_EQ(m().gems(), 95);
    EXPECT_EQ(m().eggPriceCalc(), 26);
    EXPECT_EQ(buyer->price, 260);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Changes::Buyers));
    EXPECT_TRUE(heard[0].has(Changes::EggPrice));

    ASSERT_TRUE(m().buyUpgrade(Upgrade::EggCostUp).ok());
    expectRefused(Refusal::TopLevel, [&] { return m().buyUpgrade(Upgrade::EggCostUp); });
}

// The shop's rows and the auto-merge's pick are the model's answers: the game's faces and the
// balance simulator both ask them.
TEST_F(FarmModelTest, TheShopOpensARowAndTheAutoMergeTakesTheLowestPair) {
    EXPECT_TRUE(m().oddsOffered(1));
    EXPECT_FALSE(m().oddsOffered(2));  // not reached yet
    m().setHighLevel(4);
    EXPECT_TRUE(m().oddsOffered(2));
    EXPECT_FALSE(m().oddsOffered(3));  // the kind below stands at odds level 0
    m().grantGems(100000);
    for (int i = 0; i < FarmModel::kOddsOpenNextAt; ++i) {
        EXPECT_FALSE(m().oddsOffered(3)) << i;
        ASSERT_TRUE(m().buyOdds(tag(2)).ok()) << i;
    }
    EXPECT_TRUE(m().oddsOffered(3));
    EXPECT_FALSE(m().oddsOffered(4));
    EXPECT_FALSE(m().oddsOffered(0));
    EXPECT_FALSE(m().oddsOffered(5));  // past the table

    struct Case {
        std::vector<int> free;
        int level;
    };
    const Case cases[] = {
        {{}, 0},
        {{1, 2, 3}, 0},        // no pair
        {{3, 2, 1, 2, 3}, 2},  // the lowest pair, whatever the order
        {{4, 4}, 0},           // the top kind does not merge
        {{4, 4, 3, 3}, 3},
        {{0, 0, 9, 9}, 0},  // levels the table lacks
    };
    for (const Case& c : cases)
        EXPECT_EQ(m().autoMergeLevel(c.free), c.level) << ::testing::PrintToString(c.free);
}

TEST_F(FarmModelTest, OddsCollectionAndQuestTiersPayAndRise) {
    m().setHighLevel(2);  // the second kind's row opens
    byHand(m()).setGems(0);
    m().grantGems(1000);
    ASSERT_TRUE(m().buyOdds(tag(2)).ok());  // 10 gems at level 0
    EXPECT_EQ(m().oddsLevel(tag(2)), 1);
    EXPECT_EQ(m().gems(), 990);

    byHand(m()).inputChicken(tag(1), 100);
    ASSERT_TRUE(m().claimCollection(tag(1)).ok());
    EXPECT_EQ(m().gems(), 1090);
    EXPECT_EQ(m().collectionText(tag(1)), "100/200");

    byHand(m()).setQuestCount(Quest::Merge, 12);
    ASSERT_TRUE(m().claimQuestTier(Quest::Merge, 10, 5).ok());
    EXPECT_EQ(m().questTier(Quest::Merge), 1);
    EXPECT_EQ(m().gems(), 1095);
    expectRefused(Refusal::NotReady, [&] { return m().claimQuestTier(Quest::Merge, 30, 10); });
}

TEST_F(FarmModelTest, AVerbCalledByAListenerIsAnnouncedAfterTheListenerReturns) {
    std::vector<std::string> order;
    bool reacted = false;
    m().changed.add([&](const Changes& c) {
        order.push_back(c.has(Changes::Gems) ? "gems" : "gold");
        if (!reacted && c.has(Changes::Gold)) {
            reacted = true;
            m().grantGems(5);  // a screen answering a change with a change of its own
            order.push_back("listener done");
        }
    });
    m().grantGold(10);
    EXPECT_EQ(order, (std::vector<std::string>{"gold", "listener done", "gems"}));
    EXPECT_EQ(m().gems(), 5);
}

// Saves that no game of ours writes: start-up brings each value into its range, keeps at most a
// field of chickens (the lowest levels go first), logs each repair and saves it.
TEST_F(FarmModelTest, HostileSavesLoadInRange) {
    saves().setInt("ChickenSave", tag(1), 100000);
    saves().setInt("ChickenSave", tag(3), 3);
    saves().setLong("Cost", "ChickenCreateCost", -500);
    saves().setLong("Cost", "CostRare", -7);
    saves().setInt("SkillUpgradeLv", "MaxEggFieldLvPassive", -45);
    saves().setInt("SkillUpgradeLv", "OutEggSpeedPassive", 2000000000);
    saves().setInt("ChickenData", "ChickenLv", 77);
    saves().setInt("ChickenUpgradeLv", tag(2), 99);
    saves().setInt("EggCounts", "Egg", -3);
    open();

    EXPECT_EQ(m().chickensOnFarm(), m().maxChickenField());
    EXPECT_EQ(m().chickenCount(tag(3)), 3);  // the best kept
    EXPECT_EQ(m().chickenCount(tag(1)), 2);
    EXPECT_EQ(m().chickenPrice(), 100);
    EXPECT_EQ(m().gems(), 0);
    EXPECT_EQ(m().level(Upgrade::MaxEggField), 0);
    EXPECT_EQ(m().maxEggField(), 10);
    EXPECT_EQ(m().level(Upgrade::OutEggSpeed), 2);  // the list's last level
    EXPECT_EQ(m().highLevel(), 4);
    EXPECT_EQ(m().oddsLevel(tag(2)), 20);
    EXPECT_EQ(m().eggs(), 0);

    // Repaired for good: the next start reads the same books.
    EXPECT_EQ(saves().getInt("ChickenSave", tag(1), -1), 2);
    EXPECT_EQ(saves().getLong("Cost", "ChickenCreateCost", -1), 100);
    const std::string before = savedText();
    open();
    EXPECT_EQ(savedText(), before);
}

// Play time counts whole seconds of frames: an hour of frames at 60 a second is an hour, and a
// long frame (the app held in the background) counts as one second.
TEST_F(FarmModelTest, PlayTimeCountsTheSecondsOfItsFrames) {
    m().addChicken(1);  // the quest file exists from the first commit on
    const std::int64_t before = m().questCount(Quest::PlayTime);
    for (int i = 0; i < 3600 * 60; ++i)
        byHand(m()).stepPlayTime(1.0f / 60.0f);
    EXPECT_EQ(m().questCount(Quest::PlayTime) - before, 3600);
    byHand(m()).stepPlayTime(5.0f);
    EXPECT_EQ(m().questCount(Quest::PlayTime) - before, 3601);
}

TEST_F(FarmModelTest, AfterTheSavesAreWipedNothingIsSavedAgain) {
    m().addChicken(1);
    ASSERT_TRUE(m().setMuted(farm::SoundSwitch::Music, true).ok());
    saves().setInt("EventMenu", "Day", 3);
    // One wipe, one commit: every file of the farm, GameSystem too, and what the caller adds.
    EXPECT_TRUE(m().wipeSaves([](engine::SaveStore& s) { s.deleteFile("EventMenu"); }));
    for (const char* f : {"Cost", "EggCounts", "ChickenSave", "ChickenCreateCounts",
                          "ChickenRewardLv", "LogData", "ChickenData", "SkillUpgradeLv",
                          "ChickenUpgradeLv", "QuestList", "GameSystem", "EventMenu"})
        EXPECT_FALSE(saves().hasFile(f)) << f;
    EXPECT_FALSE(m().grantGold(10).ok());
    byHand(m()).stepPlayTime(1.5f);
    EXPECT_FALSE(saves().hasFile("Cost"));
    EXPECT_FALSE(saves().hasFile("QuestList"));
}

}  // namespace
}  // namespace farmtest
