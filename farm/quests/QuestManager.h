#pragma once
// The eight daily quests: what the player did today and how many reward tiers of each quest
// were claimed today. Every change is saved at once; the day is wiped at the first start of the
// game scene on a new calendar day. The tiers' targets and rewards belong to the quest menu.
#include <cstdint>

#include "engine/core/Callbacks.h"
#include "engine/core/DateTime.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class QuestManager : public toolkit::SingletonSetting<QuestManager> {
  public:
    static constexpr const char* questListTag = "QuestList";
    static constexpr const char* QuestDateTag = "QuestDateTag";

    static constexpr const char* chickenBuyCountTag = "chickenBuyCountTag";
    static constexpr const char* autoEggBuffCountTag = "autoEggBuffCountTag";
    static constexpr const char* sunpungtimeBuffCountTag = "sunpungtimeBuffCountTag";
    static constexpr const char* eggInputCountTag = "eggInputCountTag";
    static constexpr const char* buyerSaleCountTag = "buyerSaleCountTag";
    static constexpr const char* useGoldCountTag = "useGoldCountTag";
    static constexpr const char* playTimeCountTag = "playTimeCountTag";
    static constexpr const char* mergeCountTag = "mergeCountTag";

    static constexpr const char* chickenBuyLvTag = "chickenBuyLvTag";
    static constexpr const char* autoEggBuffLvTag = "autoEggBuffLvTag";
    static constexpr const char* sunpungtimeBuffLvTag = "sunpungtimeBuffLvTag";
    static constexpr const char* eggInputLvTag = "eggInputLvTag";
    static constexpr const char* buyerSaleLvTag = "buyerSaleLvTag";
    static constexpr const char* useGoldLvTag = "useGoldLvTag";
    static constexpr const char* playTimeLvTag = "playTimeLvTag";
    static constexpr const char* mergeLvTag = "mergeLvTag";

    // Three reward tiers per quest.
    static constexpr int maxQuestLv = 3;

    // Quest ids, as the quest menu registers its rows.
    static constexpr const char* ChickenBuyId = "ChickenBuy";
    static constexpr const char* AutoEggBuffId = "AutoEggBuff";
    static constexpr const char* SunpungtimeBuffId = "SunpungtimeBuff";
    static constexpr const char* EggInputId = "EggInput";
    static constexpr const char* BuyerSaleId = "BuyerSale";
    static constexpr const char* UseGoldId = "UseGold";
    static constexpr const char* PlayTimeId = "PlayTime";
    static constexpr const char* MergeId = "Merge";

    // Each called with the new count after it has been stored and saved.
    engine::CallbackList<int> chickenBuyCall;
    engine::CallbackList<int> autoEggBuffCall;
    engine::CallbackList<int> sunpungtimeBuffCall;
    engine::CallbackList<int> eggInputCall;
    engine::CallbackList<int> buyerSaleCall;
    engine::CallbackList<std::int64_t> useGoldCall;
    engine::CallbackList<int> playTimeCall;
    engine::CallbackList<int> mergeCall;

    void AwakeAfter() override;
    // Counts play time, one whole second at most per frame.
    void update() override;

    // ---- counts: callers set the current value plus their increment
    int ChickenBuyCount() const { return chickenBuyCount; }
    void setChickenBuyCount(int value);
    int AutoEggBuffCount() const { return autoEggBuffCount; }
    void setAutoEggBuffCount(int value);
    int SunpungtimeBuffCount() const { return sunpungtimeBuffCount; }
    void setSunpungtimeBuffCount(int value);
    int EggInputCount() const { return eggInputCount; }
    void setEggInputCount(int value);
    int BuyerSaleCount() const { return buyerSaleCount; }
    void setBuyerSaleCount(int value);
    std::int64_t UseGoldCount() const { return useGoldCount; }
    void setUseGoldCount(std::int64_t value);
    int PlayTimeCount() const { return playTimeCount; }
    // Rises in memory always, but is saved and announced only while the quest file exists.
    void setPlayTimeCount(int value);
    int MergeCount() const { return mergeCount; }
    void setMergeCount(int value);

    // ---- claimed tiers, cut to 3
    int ChickenBuyLv() const { return chickenBuyLv; }
    void setChickenBuyLv(int value);
    int AutoEggBuffLv() const { return autoEggBuffLv; }
    void setAutoEggBuffLv(int value);
    int SunpungtimeBuffLv() const { return sunpungtimeBuffLv; }
    void setSunpungtimeBuffLv(int value);
    int EggInputLv() const { return eggInputLv; }
    void setEggInputLv(int value);
    int BuyerSaleLv() const { return buyerSaleLv; }
    void setBuyerSaleLv(int value);
    int UseGoldLv() const { return useGoldLv; }
    void setUseGoldLv(int value);
    int PlayTimeLv() const { return playTimeLv; }
    void setPlayTimeLv(int value);
    int MergeLv() const { return mergeLv; }
    void setMergeLv(int value);

    engine::DateTime QuestDate() const { return questDate; }

    // Stamps now and writes zeros under every key; the fields are left to the next load.
    void resetQuestData();
    static void resetSave();

  private:
    void writeCount(int& field, int value, const char* key, engine::CallbackList<int>& call);
    void writeLv(int& field, int value, const char* key);
    void loadQuestData();

    engine::DateTime questDate;
    int chickenBuyCount = 0;
    int autoEggBuffCount = 0;
    int sunpungtimeBuffCount = 0;
    int eggInputCount = 0;
    int buyerSaleCount = 0;
    std::int64_t useGoldCount = 0;
    int playTimeCount = 0;
    int mergeCount = 0;

    int chickenBuyLv = 0;
    int autoEggBuffLv = 0;
    int sunpungtimeBuffLv = 0;
    int eggInputLv = 0;
    int buyerSaleLv = 0;
    int useGoldLv = 0;
    int playTimeLv = 0;
    int mergeLv = 0;

    float timeTemp = 0;
};

}  // namespace farm
