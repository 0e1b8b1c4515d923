#pragma once
// The farm's books as the rest of the game knows them: gold, gems, the egg stock, the price of
// the next chicken, the chickens of each kind, the collection, the lifetime counters and the
// waiting buyers. A face over the farm's model (farm/model): every operation is one saved change
// of the model, and the change lists below are called once the model has announced it.
//
// At set-up the ledger re-creates the saved chickens on the field and draws the first buyer
// delays; every frame it runs the buyer arrivals.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dictionaries.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "farm/host/ModelHost.h"
#include "farm/model/BuyerData.h"
#include "farm/model/FarmBooks.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class FarmModel;
class MergeDataManager;
struct Changes;

class TycoonDataManager : public toolkit::SingletonSetting<TycoonDataManager>, public ModelUser {
  public:
    // Stands in the game scene: never made on demand.
    static constexpr bool kCreateCheck = false;

    // Set by the scene builder: the spawner that re-creates the saved chickens at set-up (none:
    // the books keep them, no field shows them).
    engine::Ref<MergeDataManager> spawner;

    // ---- save files and keys
    static constexpr const char* costTag = savefiles::Cost::file;
    static constexpr const char* eggCountsTag = savefiles::EggCounts::file;
    static constexpr const char* chickenSaveTag = savefiles::ChickenSave::file;
    static constexpr const char* chickenCreateCountsTag = savefiles::ChickenCreateCounts::file;
    static constexpr const char* chickenRewardLvTag = savefiles::ChickenRewardLv::file;
    static constexpr const char* logDataTag = savefiles::LogData::file;
    static constexpr const char* costGoldTag = savefiles::Cost::CostGold;
    static constexpr const char* costRareTag = savefiles::Cost::CostRare;
    static constexpr const char* chickenCreateCostTag = savefiles::Cost::ChickenCreateCost;
    // The egg stock's key when the egg table cannot be read (the table names it).
    static constexpr const char* eggTagFallback = savefiles::EggCounts::Egg;

    // The first chicken's price, and the rise of the price after each purchase.
    static constexpr int baseChickenGold = 100;

    // ---- lifetime counters: only counted and saved, never shown
    static constexpr const char* AddChickenBtnTag = savefiles::LogData::AddChickenBtnTag;
    static constexpr const char* basicBoxOpenTag = savefiles::LogData::basicBoxOpenTag;
    static constexpr const char* rareBoxOpenTag = savefiles::LogData::rareBoxOpenTag;
    static constexpr const char* droneGoldTag = savefiles::LogData::droneGoldTag;
    static constexpr const char* droneEggTag = savefiles::LogData::droneEggTag;
    static constexpr const char* droneRareTag = savefiles::LogData::droneRareTag;
    static constexpr const char* buyerSaleTag = savefiles::LogData::buyerSaleTag;
    static constexpr const char* buyerVipSaleTag = savefiles::LogData::buyerVipSaleTag;
    static constexpr const char* sunpungBuffTag = savefiles::LogData::sunpungBuffTag;
    static constexpr const char* rareRewardTag = savefiles::LogData::rareRewardTag;
    static constexpr const char* mergeTag = savefiles::LogData::mergeTag;

    using LogCounter = Lifetime;
    static constexpr int logCounterCount = kLifetimeCount;
    // The counter's value in the game scene's books (0 while there are none).
    static int logCount(LogCounter counter);

    // ---- change notifications, each called after the value has been stored and saved
    engine::CallbackList<std::int64_t> goldChangeCall;
    engine::CallbackList<std::int64_t> rareChangeCall;
    engine::CallbackList<std::int32_t> totalEggChangeCall;
    engine::CallbackList<std::int64_t> chickenCreateCountCall;
    // Sent after every change of the egg stock (the buyer rows redraw).
    engine::CallbackList<> EggUpdateCall;

    void AwakeAfter() override;

    // ---- amounts
    std::int64_t CostGold() const;
    std::int64_t CostRare() const;
    std::int64_t ChickenCreateCost() const;
    std::int32_t TotalEggAmount() const;

    int EggPrice() const;

    // ---- chickens by kind

    // ---- collection rewards: claimable every 100 x reward level made

    // ---- developer grants, for testing a farm by hand
    void allChicken();  // one chicken of each level 1..40, not counted

    // ---- buyers
    // Sent after every change of the list or of the prices.
    engine::CallbackList<> buyerChangeCall;

    // A new buyer booked into the promised eggs but not listed.
    BuyerPtr createBuyer();
    // A new buyer, listed and announced.
    // A listed, announced buyer asking for exactly `amount` eggs (the tutorial's).
    BuyerPtr createBuyer(int amount);
    void setBuyerNextTime();

    // Sells to a waiting buyer; false (and nothing changes) when the buyer has gone or the
    // stock is short.
    bool sellToBuyer(const BuyerPtr& buyer);
    // A buyer leaves without buying.
    void removeBuyer(const BuyerPtr& buyer);
    // Sends the buyer list's change (the screens refresh).
    void buyerChange();

    const std::vector<BuyerPtr>& BuyerList() const;
    float BuyerNextTime() const;
    float BuyerNextTemp() const;
    bool checkMaxBuyerCount() const;
    // "Comming ... mm:ss" until the next ordinary buyer.
    std::string buyerRemaining() const;

  private:
    void onModelChanged(const Changes& c);
    void placeSavedChickens();
};

}  // namespace farm
