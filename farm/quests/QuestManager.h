#pragma once
// The eight daily quests: what the player did today and how many reward tiers of each quest
// were claimed today. A face over the farm's model, which saves every change at once and wipes
// the day when it loads on a new calendar day. The tiers' targets and rewards belong to the
// quest menu.
#include <cstdint>

#include "engine/core/Callbacks.h"
#include "engine/core/DateTime.h"
#include "farm/host/ModelHost.h"
#include "farm/model/FarmBooks.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

struct Changes;

class QuestManager : public toolkit::SingletonSetting<QuestManager>, protected ModelUser {
  public:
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

  private:
    void onModelChanged(const Changes& c);
    void announce(Quest q);
};

}  // namespace farm
