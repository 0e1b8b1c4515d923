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

class QuestTest : public FarmTest {
  protected:
    void onlyQuests() {
        startScene([](engine::Scene& scene) { place<QuestManager>(scene, "QuestManager"); });
    }
};

TEST_F(QuestTest, CountWritesSaveThenAnnounce) {
    struct Case {
        const char* key;
        void (QuestManager::*set)(int);
        int (QuestManager::*get)() const;
        engine::CallbackList<int> QuestManager::*call;
    };
    const Case cases[] = {
        {"chickenBuyCountTag", &QuestManager::setChickenBuyCount, &QuestManager::ChickenBuyCount,
         &QuestManager::chickenBuyCall},
        {"autoEggBuffCountTag", &QuestManager::setAutoEggBuffCount, &QuestManager::AutoEggBuffCount,
         &QuestManager::autoEggBuffCall},
        {"sunpungtimeBuffCountTag", &QuestManager::setSunpungtimeBuffCount,
         &QuestManager::SunpungtimeBuffCount, &QuestManager::sunpungtimeBuffCall},
        {"eggInputCountTag", &QuestManager::setEggInputCount, &QuestManager::EggInputCount,
         &QuestManager::eggInputCall},
        {"buyerSaleCountTag", &QuestManager::setBuyerSaleCount, &QuestManager::BuyerSaleCount,
         &QuestManager::buyerSaleCall},
        {"playTimeCountTag", &QuestManager::setPlayTimeCount, &QuestManager::PlayTimeCount,
         &QuestManager::playTimeCall},
        {"mergeCountTag", &QuestManager::setMergeCount, &QuestManager::MergeCount,
         &QuestManager::mergeCall},
    };
    onlyQuests();
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ++value;  // distinct per quest, so two quests sharing a key would show
        std::vector<int> heard;
        int savedWhenHeard = -1;
        (quests().*c.call).add([&](int v) {
            heard.push_back(v);
            savedWhenHeard = saves().getInt("QuestList", c.key, -1);
        });
        (quests().*c.set)(value);
        EXPECT_EQ((quests().*c.get)(), value);
        EXPECT_EQ(heard, std::vector<int>{value});
        EXPECT_EQ(savedWhenHeard, value);
    }
    std::vector<std::int64_t> gold;
    quests().useGoldCall.add([&](std::int64_t v) { gold.push_back(v); });
    quests().setUseGoldCount(6000000000LL);
    EXPECT_EQ(gold, std::vector<std::int64_t>{6000000000LL});
    EXPECT_EQ(saves().getLong("QuestList", "useGoldCountTag", -1), 6000000000LL);

    restart(at(2026, 12, 22, 18));  // later the same day: kept
    value = 10;
    for (const Case& c : cases)
        EXPECT_EQ((quests().*c.get)(), ++value) << c.key;
    EXPECT_EQ(quests().UseGoldCount(), 6000000000LL);
}

TEST_F(QuestTest, LevelWritesAreCutAtThree) {
    struct Case {
        const char* key;
        void (QuestManager::*set)(int);
        int (QuestManager::*get)() const;
    };
    const Case cases[] = {
        {"chickenBuyLvTag", &QuestManager::setChickenBuyLv, &QuestManager::ChickenBuyLv},
        {"autoEggBuffLvTag", &QuestManager::setAutoEggBuffLv, &QuestManager::AutoEggBuffLv},
        {"sunpungtimeBuffLvTag", &QuestManager::setSunpungtimeBuffLv,
         &QuestManager::SunpungtimeBuffLv},
        {"eggInputLvTag", &QuestManager::setEggInputLv, &QuestManager::EggInputLv},
        {"buyerSaleLvTag", &QuestManager::setBuyerSaleLv, &QuestManager::BuyerSaleLv},
        {"useGoldLvTag", &QuestManager::setUseGoldLv, &QuestManager::UseGoldLv},
        {"playTimeLvTag", &QuestManager::setPlayTimeLv, &QuestManager::PlayTimeLv},
        {"mergeLvTag", &QuestManager::setMergeLv, &QuestManager::MergeLv},
    };
    onlyQuests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (quests().*c.set)(2);
        EXPECT_EQ((quests().*c.get)(), 2);
        EXPECT_EQ(saves().getInt("QuestList", c.key, -1), 2);
        (quests().*c.set)(5);
        EXPECT_EQ((quests().*c.get)(), 3);
        EXPECT_EQ(saves().getInt("QuestList", c.key, -1), 3);
    }
}

TEST_F(QuestTest, GoldSpentCountsOnlyDecreases) {
    startScene();
    ledger().setCostGold(1000);
    ledger().setCostGold(400);
    ledger().setCostGold(900);
    EXPECT_EQ(quests().UseGoldCount(), 600);
}

TEST_F(QuestTest, PlayTimeCountsOneSecondAtMostPerFrame) {
    onlyQuests();
    std::vector<int> heard;
    quests().playTimeCall.add([&](int v) { heard.push_back(v); });
    eng().stepFrames(3, 0.4f);  // 1.2 s: one second, the 0.2 s over it dropped
    EXPECT_EQ(quests().PlayTimeCount(), 1);
    eng().step(0.5f);
    EXPECT_EQ(quests().PlayTimeCount(), 1);
    eng().step(2.5f);  // a long frame still counts one second
    EXPECT_EQ(quests().PlayTimeCount(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(saves().getInt("QuestList", "playTimeCountTag", -1), 2);
}

TEST_F(QuestTest, PlayTimeFollowsScaledTime) {
    onlyQuests();
    eng().time().timeScale = 0;
    eng().stepFrames(5, 1.0f);
    EXPECT_EQ(quests().PlayTimeCount(), 0);
}

TEST_F(QuestTest, PlayTimeDoesNotBringBackADeletedQuestFile) {
    onlyQuests();
    int heard = 0;
    quests().playTimeCall.add([&](int) { ++heard; });
    saves().deleteFile("QuestList");
    eng().stepFrames(3, 1.0f);
    EXPECT_EQ(quests().PlayTimeCount(), 3);
    EXPECT_FALSE(saves().hasFile("QuestList"));
    EXPECT_EQ(heard, 0);
}

TEST_F(QuestTest, PlayTimeSticksAtInt32Max) {
    startEngine();
    saves().setDateTime("QuestList", "QuestDateTag", at(2026, 12, 22, 9));
    saves().setInt("QuestList", "playTimeCountTag", std::numeric_limits<int>::max());
    onlyQuests();
    eng().step(1.0f);
    EXPECT_EQ(quests().PlayTimeCount(), std::numeric_limits<int>::max());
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
    saves().setInt("QuestList", "mergeCountTag", 7);
    onlyQuests();
    EXPECT_EQ(quests().MergeCount(), 0);
    EXPECT_TRUE(saves().hasKey("QuestList", "QuestDateTag"));
}

TEST_F(QuestTest, LoadingBringsATierIntoRangeWithoutAnnouncing) {
    startEngine();
    saves().setDateTime("QuestList", "QuestDateTag", at(2026, 12, 22, 8));
    saves().setInt("QuestList", "mergeLvTag", 9);  // written by some older build
    saves().setInt("QuestList", "mergeCountTag", 4);
    int announced = 0;
    onlyQuests();
    quests().mergeCall.add([&](int) { ++announced; });
    EXPECT_EQ(quests().MergeLv(), 3);
    EXPECT_EQ(saves().getInt("QuestList", "mergeLvTag", -1), 3);
    EXPECT_TRUE(log().contains("QuestList/mergeLvTag = 9"));
    EXPECT_EQ(quests().MergeCount(), 4);
    EXPECT_EQ(announced, 0);
}

TEST_F(QuestTest, ASecondQuestManagerLeavesTheFirstRegistered) {
    QuestManager* first = nullptr;
    startScene([&](engine::Scene& scene) {
        first = place<QuestManager>(scene, "QuestManager");
        place<QuestManager>(scene, "QuestManager (2)");
    });
    eng().stepFrames(1);
    EXPECT_EQ(QuestManager::Instance(), first);
    EXPECT_EQ(log().count("퀘스트 초기화확인20261222 - 10:00:00 : 20261222 - 10:00:00"), 1);
}

}  // namespace
}  // namespace farmtest
