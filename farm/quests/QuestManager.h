#pragma once
// The eight daily quests: what the player did today and how many reward tiers of each quest
// were claimed today. A face over the farm's model, which saves every change at once and wipes
// the day when it loads on a new calendar day. The tiers' targets and rewards belong to the
// quest menu.
#include <cstdint>

#include "engine/core/Callbacks.h"
#include "engine/core/DateTime.h"
#include "farm/model/FarmBooks.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

struct Changes;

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
    int ChickenBuyCount() const;
    void setChickenBuyCount(int value);
    int AutoEggBuffCount() const;
    void setAutoEggBuffCount(int value);
    int SunpungtimeBuffCount() const;
    void setSunpungtimeBuffCount(int value);
    int EggInputCount() const;
    void setEggInputCount(int value);
    int BuyerSaleCount() const;
    void setBuyerSaleCount(int value);
    std::int64_t UseGoldCount() const;
    void setUseGoldCount(std::int64_t value);
    int PlayTimeCount() const;
    // Rises in memory always, but is saved and announced only while the quest file exists.
    void setPlayTimeCount(int value);
    int MergeCount() const;
    void setMergeCount(int value);

    // ---- claimed tiers, cut to 3
    int ChickenBuyLv() const;
    void setChickenBuyLv(int value);
    int AutoEggBuffLv() const;
    void setAutoEggBuffLv(int value);
    int SunpungtimeBuffLv() const;
    void setSunpungtimeBuffLv(int value);
    int EggInputLv() const;
    void setEggInputLv(int value);
    int BuyerSaleLv() const;
    void setBuyerSaleLv(int value);
    int UseGoldLv() const;
    void setUseGoldLv(int value);
    int PlayTimeLv() const;
    void setPlayTimeLv(int value);
    int MergeLv() const;
    void setMergeLv(int value);

    engine::DateTime QuestDate() const;

    // Stamps now and writes zeros under every key.
    void resetQuestData();
    static void resetSave();

  private:
    void onModelChanged(const Changes& c);
    void announce(Quest q);
};

}  // namespace farm
