// Daily quest counters and levels, the play-time tick and the daily wipe.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "farm/quests/QuestManager.h"

namespace farmtest {
namespace {

using farm::QuestManager;

// Drives the daily quests through the model or by stepping frames, then reads the result back from
// the model, the saved QuestList file and the quest manager's callbacks. A test that needs an
// older save starts the engine, writes the keys and then starts the scene, because loading judges
// the saved counts by their QuestDateTag stamp. A stamp from the same day keeps them; a missing
// one wipes them. The seeded stamps rely on the default start, 10:00 on 22 December 2026.
class QuestTest : public FarmTest {
  protected:
    // Nothing but the books and the manager joins the scene. Keys that a test saved before this
    // call are the ones the load finds.
    void onlyQuests() {
        startScene([](engine::Scene& scene) {
            placeBooks(scene);
            place<QuestManager>(scene, "QuestManager");
        });
    }
};

TEST_F(QuestTest, CountWritesSaveThenAnnounce) {
    struct Case {
        const char* key;
        farm::Quest quest;
        // A pointer to member lets one loop subscribe to a different list per quest. UseGold stays
        // out of the table because its callback carries 64-bit values.
        engine::CallbackList<int> QuestManager::*call;
    };
    const Case cases[] = {
        {"chickenBuyCountTag", farm::Quest::ChickenBuy, &QuestManager::chickenBuyCall},
        {"autoEggBuffCountTag", farm::Quest::AutoEggBuff, &QuestManager::autoEggBuffCall},
        {"sunpungtimeBuffCountTag", farm::Quest::SunpungtimeBuff,
         &QuestManager::sunpungtimeBuffCall},
        {"eggInputCountTag", farm::Quest::EggInput, &QuestManager::eggInputCall},
        {"buyerSaleCountTag", farm::Quest::BuyerSale, &QuestManager::buyerSaleCall},
        {"playTimeCountTag", farm::Quest::PlayTime, &QuestManager::playTimeCall},
        {"mergeCountTag", farm::Quest::Merge, &QuestManager::mergeCall},
    };
    onlyQuests();
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ++value;  // distinct per quest, so two quests sharing a key would show
        std::vector<int> heard;
        // The callback reads the save at the moment it is called, so a count announced before it
        // was written would show the old value; -1 stays if nothing was announced.
        int savedWhenHeard = -1;
        (quests().*c.call).add([&](int v) {
            heard.push_back(v);
            savedWhenHeard = saves().getInt("QuestList", c.key, -1);
        });
        byHand(model()).setQuestCount(c.quest, value);
        EXPECT_EQ(model().questCount(c.quest), value);
        EXPECT_EQ(heard, std::vector<int>{value});
        EXPECT_EQ(savedWhenHeard, value);
    }
    std::vector<std::int64_t> gold;
    quests().useGoldCall.add([&](std::int64_t v) { gold.push_back(v); });
    // Six billion is past the 32-bit limit of 2,147,483,647, so a narrowing on the way to the
    // callback or the save would change it.
    byHand(model()).setQuestCount(farm::Quest::UseGold, 6000000000LL);
    EXPECT_EQ(gold, std::vector<std::int64_t>{6000000000LL});
    EXPECT_EQ(saves().getLong("QuestList", "useGoldCountTag", -1), 6000000000LL);

    restart(at(2026, 12, 22, 18));  // later the same day: kept
    value = 10;
    for (const Case& c : cases)
        EXPECT_EQ(model().questCount(c.quest), ++value) << c.key;
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 6000000000LL);
}

TEST_F(QuestTest, LevelWritesAreCutAtThree) {
    struct Case {
        const char* key;
        farm::Quest quest;
    };
    const Case cases[] = {
        {"chickenBuyLvTag", farm::Quest::ChickenBuy},
        {"autoEggBuffLvTag", farm::Quest::AutoEggBuff},
        {"sunpungtimeBuffLvTag", farm::Quest::SunpungtimeBuff},
        {"eggInputLvTag", farm::Quest::EggInput},
        {"buyerSaleLvTag", farm::Quest::BuyerSale},
        {"useGoldLvTag", farm::Quest::UseGold},
        {"playTimeLvTag", farm::Quest::PlayTime},
        {"mergeLvTag", farm::Quest::Merge},
    };
    onlyQuests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        byHand(model()).setQuestTier(c.quest, 2);
        EXPECT_EQ(model().questTier(c.quest), 2);
        EXPECT_EQ(saves().getInt("QuestList", c.key, -1), 2);
        // Tier 2 was stored as it came; 5 is cut to 3 in the model and the file alike.
        byHand(model()).setQuestTier(c.quest, 5);
        EXPECT_EQ(model().questTier(c.quest), 3);
        EXPECT_EQ(saves().getInt("QuestList", c.key, -1), 3);
    }
}

TEST_F(QuestTest, GoldSpentCountsOnlyDecreases) {
    startScene();
    byHand(model()).setGold(1000);
    byHand(model()).setGold(400);
    byHand(model()).setGold(900);
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 600);
}

TEST_F(QuestTest, PlayTimeCountsOneSecondAtMostPerFrame) {
    onlyQuests();
    std::vector<int> heard;
    quests().playTimeCall.add([&](int v) { heard.push_back(v); });
    eng().stepFrames(3, 0.4f);  // 1.2 s: one second, the 0.2 s over it dropped
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 1);
    eng().step(0.5f);
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 1);
    // With the 0.5 s left from the frame before, 3.0 s have gathered, yet the count rises only
    // from 1 to 2.
    eng().step(2.5f);  // a long frame still counts one second
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(saves().getInt("QuestList", "playTimeCountTag", -1), 2);
}

TEST_F(QuestTest, PlayTimeFollowsScaledTime) {
    onlyQuests();
    eng().time().timeScale = 0;
    eng().stepFrames(5, 1.0f);
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 0);
}

TEST_F(QuestTest, PlayTimeDoesNotBringBackADeletedQuestFile) {
    onlyQuests();
    int heard = 0;
    quests().playTimeCall.add([&](int) { ++heard; });
    // Deleted after loading: the count goes on in memory to 3, while the tick neither recreates
    // the file nor calls the listener.
    saves().deleteFile("QuestList");
    eng().stepFrames(3, 1.0f);
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), 3);
    EXPECT_FALSE(saves().hasFile("QuestList"));
    EXPECT_EQ(heard, 0);
}

TEST_F(QuestTest, PlayTimeSticksAtInt32Max) {
    startEngine();
    // Stamped an hour before the start, so the seeded maximum survives the daily check. One more
    // second must then hold it there, not wrap to a negative number.
    saves().setDateTime("QuestList", "QuestDateTag", at(2026, 12, 22, 9));
    saves().setInt("QuestList", "playTimeCountTag", std::numeric_limits<int>::max());
    onlyQuests();
    eng().step(1.0f);
    EXPECT_EQ(model().questCount(farm::Quest::PlayTime), std::numeric_limits<int>::max());
}

TEST_F(QuestTest, FirstStartStampsTodayAndLogsTheCheck) {
    startEngine(at(2026, 3, 4, 5, 6, 7));
    onlyQuests();
    EXPECT_EQ(saves().getDateTime("QuestList", "QuestDateTag", {}), at(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(quests().QuestDate(), at(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(log().count("퀘스트 초기화확인20260304 - 05:06:07 : 20260304 - 05:06:07"), 1);
}

TEST_F(QuestTest, AStampMissingFromAnExistingFileWipesTheDay) {
    startEngine();
    // This creates the file without a stamp, so the day of the count is unknown: 7 is dropped and
    // a stamp is written.
    saves().setInt("QuestList", "mergeCountTag", 7);
    onlyQuests();
    EXPECT_EQ(model().questCount(farm::Quest::Merge), 0);
    EXPECT_TRUE(saves().hasKey("QuestList", "QuestDateTag"));
}

TEST_F(QuestTest, LoadingBringsATierIntoRangeWithoutAnnouncing) {
    startEngine();
    // The stamp from the same day prevents a wipe, so the tier of 9 reaches the range check and
    // the count of 4 is kept.
    saves().setDateTime("QuestList", "QuestDateTag", at(2026, 12, 22, 8));
    saves().setInt("QuestList", "mergeLvTag", 9);  // written by some older build
    saves().setInt("QuestList", "mergeCountTag", 4);
    int announced = 0;
    onlyQuests();
    quests().mergeCall.add([&](int) { ++announced; });
    EXPECT_EQ(model().questTier(farm::Quest::Merge), 3);
    EXPECT_EQ(saves().getInt("QuestList", "mergeLvTag", -1), 3);
    EXPECT_TRUE(log().contains("QuestList/mergeLvTag = 9"));
    EXPECT_EQ(model().questCount(farm::Quest::Merge), 4);
    EXPECT_EQ(announced, 0);
}

TEST_F(QuestTest, ASecondQuestManagerLeavesTheFirstRegistered) {
    QuestManager* first = nullptr;
    startScene([&](engine::Scene& scene) {
        placeBooks(scene);
        first = place<QuestManager>(scene, "QuestManager");
        place<QuestManager>(scene, "QuestManager (2)");
    });
    eng().stepFrames(1);
    EXPECT_EQ(QuestManager::Instance(), first);
    // A single line in the log shows that the second manager did not repeat the day check.
    EXPECT_EQ(log().count("퀘스트 초기화확인20261222 - 10:00:00 : 20261222 - 10:00:00"), 1);
}

}  // namespace
}  // namespace farmtest
