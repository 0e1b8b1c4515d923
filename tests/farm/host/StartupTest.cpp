// The game scene's managers starting together, restarting on the same save, and the daily wipe.
#include <string>

#include "../FarmTestSupport.h"

namespace farmtest {
namespace {

// Starts the game scene, plays a day, restarts at a chosen clock time and checks which books
// survived. play() leaves marks in the farm's books and in the quests. expectFarmKept() checks
// what a restart must preserve, and expectQuestsWiped() what a new day clears. The amounts in
// these helpers belong together, so a change in play() needs the matching change in the checks.
// Other tests cover the first start, a full wipe, and a part that was given no books.
class StartupTest : public FarmTest {
  protected:
    // A day of play: gold spent, a chicken bought, quest progress, an upgrade, a new level.
    void play() {
        // Lowering the gold also counts as spending: from 200 to 100 puts 100 on the UseGold
        // quest, which the same-day restart checks.
        byHand(model()).setGold(model().gold() - 100);
        byHand(model()).setChickenPrice(200);
        byHand(model()).inputChicken(tag(2), 1);
        byHand(model()).addEggs(12);
        byHand(model()).setQuestCount(farm::Quest::ChickenBuy,
                                      model().questCount(farm::Quest::ChickenBuy) + 1);
        byHand(model()).setQuestTier(farm::Quest::Merge, 2);
        byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 1);
        spawner().getChickenData(2);
        // Two frames of one second each give the PlayTime quest its count of 2.
        eng().stepFrames(2, 1.0f);
    }
    void expectFarmKept() {
        EXPECT_EQ(model().gold(), 100);
        // A new farm has 0 gems and play() never sets them directly, so this amount is earned
        // along the way and has to be saved too.
        EXPECT_EQ(model().gems(), 100);
        EXPECT_EQ(model().chickenPrice(), 200);
        EXPECT_EQ(ledger().TotalEggAmount(), 12);
        EXPECT_EQ(model().chickenCount(tag(2)), 1);
        EXPECT_EQ(model().level(farm::Upgrade::OutEggSpeed), 1);
        EXPECT_EQ(model().highLevel(), 2);
        // After a restart the spawner asks for each saved chicken again, here just one. The size
        // is asserted first because the next line indexes the list.
        ASSERT_EQ(inside(spawner()).spawnRequests().size(), 1u);
        EXPECT_EQ(inside(spawner()).spawnRequests()[0].tag, tag(2));
    }
    void expectQuestsWiped(engine::DateTime now) {
        EXPECT_EQ(model().questCount(farm::Quest::UseGold), 0);
        EXPECT_EQ(model().questCount(farm::Quest::ChickenBuy), 0);
        EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 0);
        EXPECT_EQ(model().questTier(farm::Quest::Merge), 0);
        // The fallback of -1 tells a zero that was written from a key that is missing.
        EXPECT_EQ(saves().getInt("QuestList", "chickenBuyCountTag", -1), 0);
        EXPECT_EQ(saves().getLong("QuestList", "useGoldCountTag", -1), 0);
        // The stamp is the exact time of the start that wiped the quests, not midnight of that
        // day.
        EXPECT_EQ(saves().getDateTime("QuestList", "QuestDateTag", {}), now);
    }
};

TEST_F(StartupTest, FirstStartWritesTheBooksAndTodaysQuestStamp) {
    startScene();
    EXPECT_EQ(saves().getLong("Cost", "CostGold", -1), 200);
    EXPECT_EQ(saves().getLong("Cost", "CostRare", -1), 0);
    EXPECT_EQ(saves().getLong("Cost", "ChickenCreateCost", -1), 100);
    // A first start leaves the quests in the same state as a daily wipe, stamp included.
    expectQuestsWiped(at(2026, 12, 22));
    for (const char* key :
         {"autoEggBuffCountTag", "sunpungtimeBuffCountTag", "eggInputCountTag", "buyerSaleCountTag",
          "playTimeCountTag", "mergeCountTag", "chickenBuyLvTag", "autoEggBuffLvTag",
          "sunpungtimeBuffLvTag", "eggInputLvTag", "buyerSaleLvTag", "useGoldLvTag",
          "playTimeLvTag", "mergeLvTag"})
        EXPECT_EQ(saves().getInt("QuestList", key, -1), 0) << key;
    EXPECT_EQ(model().maxChickenField(), 5);
    EXPECT_EQ(model().highLevel(), 1);
}

// The builders hand every part its handle to the books; a part placed without one stops at its
// first read, naming itself, rather than finding some host of its own.
TEST_F(StartupTest, APartHandedNoBooksStopsAtItsFirstReadAndSaysWhich) {
    // Starts the engine without the game scene, so that the test can register a scene with one
    // part left unwired.
    startEngine();
    eng().scenes().registerScene(2, "Unwired", [](engine::Scene& scene) {
        placeBooks(scene);
        place<farm::SkillManager>(scene, "SkillManager");  // its set-up reads the books
    });
    // The statement runs in a child process, so its abort does not end the test run. The text is
    // matched as a pattern against the child's error output.
    EXPECT_DEATH(eng().scenes().loadSceneNow(2),
                 "farm::SkillManager on 'SkillManager' asked for the farm's model, but no model "
                 "host was handed to it");
}

TEST_F(StartupTest, RestartTheSameDayKeepsEverything) {
    startScene();
    play();
    // The last second of the same day. Together with the next test, two seconds later, it shows
    // that the calendar date decides and not the hours passed.
    restart(at(2026, 12, 22, 23, 59, 59));
    expectFarmKept();
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 100);
    EXPECT_EQ(model().questCount(farm::Quest::ChickenBuy), 1);
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 2);
    EXPECT_EQ(model().questTier(farm::Quest::Merge), 2);
    EXPECT_EQ(model().questDay(), at(2026, 12, 22));
}

TEST_F(StartupTest, RestartOnTheNextDayWipesOnlyTheQuests) {
    startScene();
    play();
    const engine::DateTime tomorrow = at(2026, 12, 23, 0, 0, 1);
    restart(tomorrow);
    expectFarmKept();
    expectQuestsWiped(tomorrow);
}

TEST_F(StartupTest, NewYearWipesTheQuests) {
    startEngine(at(2026, 12, 31, 22));
    startScene();
    play();
    // Day and month both fall back to 1 here, so comparing them without the year would take this
    // for an earlier date.
    const engine::DateTime newYear = at(2027, 1, 1, 8);
    restart(newYear);
    expectQuestsWiped(newYear);
}

TEST_F(StartupTest, ClockSetBackADayKeepsTheQuests) {
    startScene();
    play();
    restart(at(2026, 12, 21, 10));
    EXPECT_EQ(model().questCount(farm::Quest::ChickenBuy), 1);
    // The quests are wiped only for a later date than the stamp. With an earlier clock the stamp
    // stays on the 22nd, so returning to that day brings no wipe either.
    EXPECT_EQ(model().questDay(), at(2026, 12, 22));
}

TEST_F(StartupTest, FullResetStartsANewGame) {
    startScene();
    play();
    // The wipe happens while the old game is still running, so the shutdown inside the restart
    // must not write the old books back.
    model().wipeSaves();
    restart(at(2026, 12, 22, 11));
    EXPECT_EQ(model().gold(), 200);
    EXPECT_EQ(model().chickenPrice(), 100);
    EXPECT_EQ(model().chickenCount(tag(2)), 0);
    // With no chicken in the save, the spawner has nothing to ask for.
    EXPECT_TRUE(inside(spawner()).spawnRequests().empty());
    EXPECT_EQ(model().level(farm::Upgrade::OutEggSpeed), 0);
    EXPECT_EQ(model().highLevel(), 1);
    expectQuestsWiped(at(2026, 12, 22, 11));
}

}  // namespace
}  // namespace farmtest
