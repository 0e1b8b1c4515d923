// The farm's books: amounts, eggs, chickens by kind, collection rewards and lifetime counters.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/util/Toasts.h"

namespace farmtest {
namespace {

using farm::TycoonDataManager;
using Counter = farm::Lifetime;
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Adds to the farm scene a reading of the owned chickens that can be compared with a plain list of
// numbers.
class LedgerTest : public FarmTest {
  protected:
    // The counts of the owned kinds, in the order they were first owned.
    std::vector<int> ownedCounts() {
        // The counts line up index by index with ownedTags(), so both lists can be checked side by
        // side.
        std::vector<int> counts;
        for (const std::string& t : model().ownedTags())
            counts.push_back(model().chickenCount(t));
        return counts;
    }
};

TEST_F(LedgerTest, FirstStartLoadsDefaultsAndWritesCost) {
    startScene();
    EXPECT_EQ(model().gold(), 200);
    EXPECT_EQ(model().gems(), 0);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    EXPECT_EQ(model().chickenPrice(), 100);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(tag(level));
        // A kind from the table reads 0 when none are owned. A tag the table lacks reads -1
        // instead, so the two cases can be told apart.
        EXPECT_EQ(model().chickenCount(tag(level)), 0);
        EXPECT_EQ(model().madeCount(tag(level)), 0);
        EXPECT_EQ(model().rewardLevel(tag(level)), 1);
    }
    EXPECT_TRUE(model().ownedTags().empty());
    EXPECT_TRUE(ownedCounts().empty());
    EXPECT_EQ(model().eggOutput(), 0);
    // Written during set-up, not just defaulted on read.
    EXPECT_EQ(saves().getLong("Cost", "CostGold", -1), 200);
    EXPECT_EQ(saves().getLong("Cost", "CostRare", -1), 0);
    EXPECT_EQ(saves().getLong("Cost", "ChickenCreateCost", -1), 100);
    // With nothing saved there are no chickens to recreate.
    EXPECT_TRUE(inside(spawner()).spawnRequests().empty());
}

TEST_F(LedgerTest, SettersSaveThenAnnounce) {
    startScene();
    // Pairs a save key with the setter that writes it and the list that announces it, so that one
    // loop covers the three amounts.
    struct Case {
        const char* key;
        void (farm::FarmModelTestAccess::*set)(std::int64_t);
        engine::CallbackList<std::int64_t> TycoonDataManager::*call;
    };
    const Case cases[] = {
        {"CostGold", &farm::FarmModelTestAccess::setGold, &TycoonDataManager::goldChangeCall},
        {"CostRare", &farm::FarmModelTestAccess::setGems, &TycoonDataManager::rareChangeCall},
        {"ChickenCreateCost", &farm::FarmModelTestAccess::setChickenPrice,
         &TycoonDataManager::chickenCreateCountCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::int64_t> heard;
        // Read from the save inside the callback: it holds the new amount only if the setter saved
        // before it announced. The other order would leave the old amount here.
        std::int64_t savedWhenHeard = -1;
        (ledger().*c.call).add([&](std::int64_t v) {
            heard.push_back(v);
            savedWhenHeard = saves().getLong("Cost", c.key, -1);
        });
        farm::FarmModelTestAccess books = byHand(model());
        (books.*c.set)(5000000000LL);
        // Five billion does not fit in 32 bits, so an amount cut short on its way to the save or
        // to the listener would show. One entry also means one announcement.
        EXPECT_EQ(heard, std::vector<std::int64_t>{5000000000LL});
        EXPECT_EQ(savedWhenHeard, 5000000000LL);
    }
}

TEST_F(LedgerTest, EggStockSetterSavesThenAnnounces) {
    // Every change of the books is saved: a stock set and then lost at a kill would be eggs lost.
    startScene();
    std::vector<std::int32_t> heard;
    // This list hands over the new stock as a number, while EggUpdateCall below only says that
    // something changed.
    ledger().totalEggChangeCall.add([&](std::int32_t v) { heard.push_back(v); });
    byHand(model()).setEggs(42);
    EXPECT_EQ(heard, std::vector<std::int32_t>{42});
    EXPECT_EQ(saves().getInt("EggCounts", "Egg", -1), 42);
}

TEST_F(LedgerTest, EggInputAndOutputSaveAndNotify) {
    startScene();
    int updates = 0;
    ledger().EggUpdateCall.add([&] { ++updates; });
    byHand(model()).addEggs(30);
    byHand(model()).removeEggs(12);
    EXPECT_EQ(ledger().TotalEggAmount(), 18);
    EXPECT_EQ(saves().getInt("EggCounts", "Egg", -1), 18);
    // One call for the eggs put in and one for those taken out.
    EXPECT_EQ(updates, 2);

    // The restart reads the stock back from the save, so 30 - 12 = 18 must have reached it and not
    // only memory.
    restart(at(2026, 12, 22, 11));
    EXPECT_EQ(ledger().TotalEggAmount(), 18);
}

// Sums are held at the limits and do not wrap: 5 below the top plus 10 stays at the top, and 3 -
// 10 gives 0, not -7.
TEST_F(LedgerTest, EggStockSticksAtTheEndsOfInt32) {
    struct Case {
        const char* name;
        std::int32_t start;
        int in;
        int out;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"near the top", kMax32 - 5, 10, 0, kMax32},
        {"twice the top", kMax32, kMax32, 0, kMax32},
        {"below the bottom", 3, 0, 10, 0},  // the stock never goes below empty
        {"ordinary", 100, 50, 30, 120},
    };
    startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the stock afresh, so that a case does not build on what the one before it left.
        byHand(model()).setEggs(c.start);
        // A zero means that the step is left out, so the cases at the top test adding alone.
        if (c.in) byHand(model()).addEggs(c.in);
        if (c.out) byHand(model()).removeEggs(c.out);
        EXPECT_EQ(ledger().TotalEggAmount(), c.expected);
        EXPECT_EQ(saves().getInt("EggCounts", "Egg", 0), c.expected);
    }
}

// The egg list is the ledger's own: after the scene is reloaded, nothing that listened to the
// old ledger hears the new one, and the new scene's rows hear only it.
TEST_F(LedgerTest, EggUpdateCallDropsSubscribersOfATornDownScene) {
    // These counters live outside the builder, because the listeners go on using them after it has
    // returned.
    int oldRow = 0;
    int newRow = 0;
    int everywhere = 0;
    int builds = 0;
    startScene([&](engine::Scene& scene) {
        placeAllManagers(scene);
        auto* row = engine::GameObject::create("BuyerRow", scene);
        // The first build counts into oldRow and a later one into newRow. The reference names one
        // of the outer counters, so the capture stays valid once this local name is gone.
        int& heard = ++builds == 1 ? oldRow : newRow;
        scene.findByName("TycoonDataManager")
            ->getComponent<TycoonDataManager>()
            ->EggUpdateCall.add([&heard] { ++heard; }, row);
    });
    // Added without an owning object, this listener belongs to the first ledger only. It must fall
    // silent with that ledger even though nothing removes it.
    ledger().EggUpdateCall.add([&] { ++everywhere; });
    byHand(model()).addEggs(1);
    EXPECT_EQ(oldRow, 1);

    // Loading the scene again runs the builder a second time, which makes a new ledger and a new
    // row.
    eng().scenes().loadSceneNow(1);
    byHand(model()).addEggs(1);
    EXPECT_EQ(oldRow, 1);
    EXPECT_EQ(newRow, 1);
    // Still 1: the second egg was announced by the new ledger, which this listener never joined.
    EXPECT_EQ(everywhere, 1);
}

TEST_F(LedgerTest, SpendingGoldCountsForTheQuestButEarningDoesNot) {
    startScene();
    byHand(model()).setGold(50);
    // Going from the starting 200 down to 50 counts as 150 spent. The later rise to 1000 adds
    // nothing to that and takes nothing away.
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 150);
    byHand(model()).setGold(1000);
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 150);
}

TEST_F(LedgerTest, LoadingNegativeGoldIsNotSpending) {
    // The engine comes first so that there is a save to write to before the scene loads the books
    // from it.
    startEngine();
    saves().setLong("Cost", "CostGold", -500);
    startScene();
    // Brought into range, logged, saved back; and not counted as gold spent.
    EXPECT_EQ(model().gold(), 0);
    // The corrected amount is written back at load, so the next start finds 0 and has nothing to
    // repair.
    EXPECT_EQ(saves().getLong("Cost", "CostGold", -1), 0);
    EXPECT_TRUE(log().contains("Cost/CostGold = -500"));
    // Bringing the amount into range passes by the count of spent gold, which would otherwise move
    // the quest on without a purchase.
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 0);
}

// The distance from the highest to the lowest int64 is 2^64 - 1, which cannot be held in an int64.
// The quest count must stop at the top and not turn negative.
TEST_F(LedgerTest, GoldSpentSticksAtInt64Max) {
    startScene();
    byHand(model()).setGold(kMax64);
    byHand(model()).setGold(std::numeric_limits<std::int64_t>::min());  // difference beyond int64
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), kMax64);
    // With the count already at its top, further changes of gold must not push it over.
    byHand(model()).setGold(-5);
    byHand(model()).setGold(-10);
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), kMax64);
    EXPECT_EQ(saves().getLong("QuestList", "useGoldCountTag", 0), kMax64);
}

TEST_F(LedgerTest, ChickenKindsComeAndGoFromTheOwnedList) {
    startScene();
    byHand(model()).inputChicken(tag(2), 1);
    byHand(model()).inputChicken(tag(1), 1);
    byHand(model()).inputChicken(tag(2), 1);
    // The order is that of first ownership, not of the table. A second chicken of a kind already
    // listed raises its count to 2 but neither moves nor repeats its tag.
    EXPECT_EQ(model().ownedTags(), (std::vector<std::string>{tag(2), tag(1)}));
    EXPECT_EQ(ownedCounts(), (std::vector<int>{2, 1}));

    byHand(model()).outputChicken(tag(2), 2);  // a merge consumes both
    EXPECT_EQ(model().chickenCount(tag(2)), 0);
    EXPECT_EQ(model().ownedTags(), std::vector<std::string>{tag(1)});
    // The number ever made only grows. Using up both chickens empties the field count and leaves
    // this at 2, which the collection rewards rely on.
    EXPECT_EQ(model().madeCount(tag(2)), 2);
    // A kind that has run out is saved as 0 and its entry is kept.
    EXPECT_EQ(saves().getInt("ChickenSave", tag(2), -1), 0);
    EXPECT_EQ(saves().getInt("ChickenCreateCounts", tag(2), -1), 2);

    byHand(model()).outputChicken(tag(1), 5);  // more than there are: floors at 0
    EXPECT_EQ(model().chickenCount(tag(1)), 0);
    EXPECT_TRUE(model().ownedTags().empty());
}

TEST_F(LedgerTest, MissingOrUnknownTagsAreSkipped) {
    startScene();
    // An empty tag names no kind, so the call is passed over without creating a save file.
    byHand(model()).inputChicken("", 1);
    byHand(model()).outputChicken("", 1);
    byHand(model()).outputChicken("Nobody", 1);
    EXPECT_FALSE(saves().hasFile("ChickenSave"));
    // An unknown tag answers -1, which is not the same as owning none of a known kind.
    EXPECT_EQ(model().chickenCount("Nobody"), -1);

    // A kind the table does not have cannot stand on the field: it is not booked.
    byHand(model()).inputChicken("Visitor", 2);
    EXPECT_EQ(model().chickenCount("Visitor"), -1);
    // The refused kind must not leave a trace among the numbers made either.
    EXPECT_FALSE(saves().hasKey("ChickenCreateCounts", "Visitor"));
}

TEST_F(LedgerTest, ChickenCountsStickAtInt32Max) {
    startScene();
    byHand(model()).inputChicken(tag(1), kMax32);
    // One more than the top: the field count and the number ever made both stay at the limit.
    byHand(model()).inputChicken(tag(1), 1);
    EXPECT_EQ(model().chickenCount(tag(1)), kMax32);
    EXPECT_EQ(model().madeCount(tag(1)), kMax32);
    EXPECT_EQ(saves().getInt("ChickenSave", tag(1), 0), kMax32);
    // Taking away a negative number would add chickens. From the top that sum leaves the int
    // range, and the count must stay where it is.
    byHand(model()).outputChicken(tag(1),
                                  std::numeric_limits<int>::min());  // would wrap to negative
    EXPECT_EQ(model().chickenCount(tag(1)), kMax32);
}

TEST_F(LedgerTest, EggOutputFigureSumsCountsTimesEggWorth) {
    startScene();
    byHand(model()).inputChicken(tag(1), 3);  // 3 x 1
    byHand(model()).inputChicken(tag(4), 2);  // 2 x 5
    EXPECT_EQ(model().eggOutput(), 13);

    // The bonus is added to the worth of one egg, not to the total: 3 x (1 + 2) + 2 x (5 + 2) =
    // 23.
    byHand(model()).raiseUpgrade(farm::Upgrade::EggAmountUp, 1);  // +2 per egg (2.9 truncated)
    EXPECT_EQ(model().eggOutput(), 3 * 3 + 2 * 7);
}

TEST_F(LedgerTest, EggOutputFigureSticksAtInt32Max) {
    startScene();
    // kMax32 / 5 + 1 is 429,496,730, and five times that is 2,147,483,650, three above the limit.
    byHand(model()).inputChicken(tag(4), kMax32 / 5 + 1);  // one kind alone passes the top
    EXPECT_EQ(model().eggOutput(), kMax32);

    // Removing more than there are floors at 0, which clears the kind for the second half.
    byHand(model()).outputChicken(tag(4), kMax32);
    // At 3 and 5 eggs the two kinds lay 1,073,741,823 and 1,789,569,705. Either fits alone, but
    // together they make about 2.86 billion, so the adding up needs its own limit.
    byHand(model()).inputChicken(tag(3), kMax32 / 6);  // each kind fits, their sum does not
    byHand(model()).inputChicken(tag(4), kMax32 / 6);
    EXPECT_EQ(model().eggOutput(), kMax32);
}

TEST_F(LedgerTest, EggPriceAddsTheTruncatedUpgrade) {
    startScene();
    EXPECT_EQ(model().eggPrice(), 25);
    EXPECT_EQ(model().eggPriceCalc(), 25);
    byHand(model()).raiseUpgrade(farm::Upgrade::EggCostUp, 1);  // 1.5 -> 1
    // The upgrade is worth 1.5, of which only the whole part counts, so 25 becomes 26.
    EXPECT_EQ(model().eggPriceCalc(), 26);
}

TEST_F(LedgerTest, WithoutUpgradeManagerEggPriceIsTheBasePrice) {
    // The upgrade levels are the books' own: no upgrade manager needs to stand in the scene.
    startScene([](engine::Scene& scene) {
        // Only the books, the chicken spawner and the ledger are placed.
        placeBooks(scene);
        auto* chickens = place<farm::MergeDataManager>(scene, "MergeDataManager");
        place<farm::TycoonDataManager>(scene, "TycoonDataManager")->spawner = chickens;
    });
    EXPECT_EQ(model().eggPriceCalc(), 25);
}

TEST_F(LedgerTest, HundredMadeMakesTheCollectionRewardClaimable) {
    startScene();
    byHand(model()).inputChicken(tag(2), 99);
    // Takes all 99 off the field again, so that what follows can only depend on the number ever
    // made.
    byHand(model()).outputChicken(tag(2), 99);  // made count stays
    EXPECT_FALSE(model().anyCollectionClaimable());
    EXPECT_FALSE(model().collectionClaimable(tag(2)));
    // The hundredth chicken made, though just one stands on the field.
    byHand(model()).inputChicken(tag(2), 1);
    EXPECT_TRUE(model().anyCollectionClaimable());
    EXPECT_TRUE(model().collectionClaimable(tag(2)));

    // Claiming at level 1 pays 100 gems and moves to level 2, whose goal is 200. The 100 made are
    // not used up, so progress reads 100/200 and the next claim has to wait.
    byHand(model()).raiseReward(tag(2), 1);
    EXPECT_EQ(model().gems(), 100);
    EXPECT_EQ(saves().getInt("ChickenRewardLv", tag(2), -1), 2);
    EXPECT_FALSE(model().collectionClaimable(tag(2)));
    EXPECT_EQ(model().collectionText(tag(2)), "100/200");
}

TEST_F(LedgerTest, RewardProgressText) {
    struct Case {
        int made;
        int rewardLv;
        const char* text;
    };
    // The goal is the level times 100. The number made is padded to three digits, and a longer one
    // is written out in full. Level 30,000,000 gives a goal of 3,000,000,000, beyond 32 bits.
    const Case cases[] = {
        {0, 1, "000/100"},
        {7, 1, "007/100"},
        {1234, 3, "1234/300"},
        {5, 30000000, "005/3000000000"},
    };
    startEngine();
    for (const Case& c : cases) {
        saves().setInt("ChickenCreateCounts", tag(1), c.made);
        saves().setInt("ChickenRewardLv", tag(1), c.rewardLv);
        // The saved numbers are read when the scene starts, so each case writes them first and
        // then starts a scene anew.
        startScene();
        EXPECT_EQ(model().collectionText(tag(1)), c.text);
    }
}

TEST_F(LedgerTest, GemAndGoldGrantsStickAtInt64Max) {
    startScene();
    model().grantGold(999999);
    EXPECT_EQ(model().gold(), 200 + 999999);
    model().grantGems(1000000);
    EXPECT_EQ(model().gems(), 1000000);

    byHand(model()).setGold(kMax64 - 10);
    // Only 10 below the top, so most of this grant is lost and the amount stops at kMax64.
    model().grantGold(999999);
    EXPECT_EQ(model().gold(), kMax64);
    byHand(model()).setGems(kMax64 - 10);
    model().grantGems(1000000);
    EXPECT_EQ(model().gems(), kMax64);
    byHand(model()).setGems(kMax64 - 50);
    // The level 1 reward is 100 gems with room for 50, so the claim has to respect the same limit
    // as a plain grant.
    byHand(model()).raiseReward(tag(1), 1);
    EXPECT_EQ(model().gems(), kMax64);
    EXPECT_EQ(saves().getLong("Cost", "CostRare", 0), kMax64);
}

TEST_F(LedgerTest, RestartRecreatesSavedChickensKindByKind) {
    startEngine();
    // Written out of table order on purpose, with one kind the table lacks and one saved as 0.
    saves().setInt("ChickenSave", tag(3), 2);
    saves().setInt("ChickenSave", "Retired", 9);  // no longer in the table
    saves().setInt("ChickenSave", tag(1), 3);
    saves().setInt("ChickenSave", tag(2), 0);
    saves().setInt("ChickenCreateCounts", tag(1), 250);
    saves().setInt("ChickenRewardLv", tag(1), 3);
    startScene();

    std::vector<std::string> loaded;
    for (const auto& r : inside(spawner()).spawnRequests()) {
        // Requests made while loading carry this mark, which tells them apart from chickens newly
        // made in play.
        EXPECT_TRUE(r.fromLoad);
        loaded.push_back(r.tag);
    }
    // Table order, not file order; a kind saved with 0 is listed but makes no chicken.
    EXPECT_EQ(loaded, (std::vector<std::string>{tag(1), tag(1), tag(1), tag(3), tag(3)}));
    // A kind saved as 0 comes back into the owned list, whereas one that runs out during play
    // drops off it. The fourth kind has no entry and stays out.
    EXPECT_EQ(model().ownedTags(), (std::vector<std::string>{tag(1), tag(2), tag(3)}));
    EXPECT_EQ(model().chickenCount(tag(1)), 3);
    EXPECT_EQ(model().chickenCount(tag(4)), 0);
    // The nine saved under a tag the table lacks are not booked, and the list above shows that no
    // chicken was asked for either.
    EXPECT_EQ(model().chickenCount("Retired"), -1);
    EXPECT_EQ(model().eggOutput(), 3 * 1 + 0 * 2 + 2 * 3);
    // Still 250 after three chickens were recreated: loading does not count them as made again.
    EXPECT_EQ(model().madeCount(tag(1)), 250);
    EXPECT_EQ(model().rewardLevel(tag(1)), 3);
}

TEST_F(LedgerTest, LifetimeCountersSaveUnderTheirOwnKeys) {
    struct Case {
        Counter counter;
        const char* key;
    };
    // The keys are what existing saves are read by, so a changed spelling here would mean lost
    // counters.
    const Case cases[] = {
        {Counter::AddChickenBtn, "AddChickenBtnTag"},
        {Counter::BasicBoxOpen, "basicBoxOpenTag"},
        {Counter::RareBoxOpen, "rareBoxOpenTag"},
        {Counter::DroneGold, "droneGoldTag"},
        {Counter::DroneEgg, "droneEggTag"},
        {Counter::DroneRare, "droneRareTag"},
        {Counter::BuyerSale, "buyerSaleTag"},
        {Counter::BuyerVipSale, "buyerVipSaleTag"},
        {Counter::SunpungBuff, "sunpungBuffTag"},
        {Counter::RareReward, "rareRewardTag"},
        {Counter::Merge, "mergeTag"},
    };
    startScene();
    int bumps = 0;
    for (const Case& c : cases) {
        ++bumps;  // a different number for each counter shows any two sharing a slot
        for (int i = 0; i < bumps; ++i)
            byHand(model()).addLifetime(c.counter);
    }
    // Starting again loads the counters from the save, so a key that differs between writing and
    // reading would show.
    restart(at(2026, 12, 23));
    // Repeats the numbering of the loop above: the first counter was raised once, the second
    // twice, and so on up to 11 for the last.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ++expected;
        EXPECT_EQ(saves().getInt("LogData", c.key, -1), expected);
        EXPECT_EQ(model().lifetime(c.counter), expected);
    }
}

TEST_F(LedgerTest, ResetSaveDeletesOnlyTheLedgerFiles) {
    startScene();
    byHand(model()).addEggs(3);
    byHand(model()).inputChicken(tag(1), 1);
    byHand(model()).raiseReward(tag(1), 1);
    byHand(model()).addLifetime(Counter::Merge);
    const char* files[] = {
        "Cost", "EggCounts", "ChickenSave", "ChickenCreateCounts", "ChickenRewardLv", "LogData"};
    // The files have to exist before the wipe, or finding them gone afterwards would prove
    // nothing.
    for (const char* f : files)
        ASSERT_TRUE(saves().hasFile(f)) << f;

    // One wipe for the whole farm: the ledger's files go with the rest.
    model().wipeSaves();
    for (const char* f : files)
        EXPECT_FALSE(saves().hasFile(f)) << f;
    // The quest file is no ledger file, and it goes as well.
    EXPECT_FALSE(saves().hasFile("QuestList"));

    // The defaults are back after a restart, 200 gold and no eggs, so the amounts still in memory
    // at the wipe did not find their way back into the save.
    restart(at(2026, 12, 22, 12));
    EXPECT_EQ(model().gold(), 200);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    EXPECT_EQ(model().lifetime(Counter::Merge), 0);
}

// Asking for the ledger in a scene without one gives null and a log line. Code that may run in
// such a scene has to check the pointer.
TEST_F(LedgerTest, LedgerIsNeverMadeOnDemand) {
    startScene([](engine::Scene&) {});
    EXPECT_EQ(TycoonDataManager::Instance(), nullptr);
    EXPECT_TRUE(log().contains("There's no active TycoonDataManager in this scene"));
}

}  // namespace
}  // namespace farmtest
