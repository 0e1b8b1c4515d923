#pragma once
// The farm's books: gold, gems, the egg stock, the price of the next chicken, the chickens of
// each kind on the farm, how many of each kind were ever made and how far each kind's collection
// reward has gone, and the lifetime counters. Every change is saved at once and then announced.
//
// The same manager runs the buyers: their arrival timers, requests, prices, sales and departures.
// Buyers live in memory only.
//
// Amounts never wrap: sums that would pass the end of their type stick there, so a rich farm
// never turns poor through overflow. The setters themselves check nothing; spenders check the
// balance before they call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dictionaries.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"
#include "farm/ledger/BuyerData.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class TycoonDataManager : public toolkit::SingletonSetting<TycoonDataManager> {
  public:
    // Needs its editor-set references: never made on demand.
    static constexpr bool kCreateCheck = false;

    // ---- save files and keys
    static constexpr const char* costTag = "Cost";
    static constexpr const char* eggCountsTag = "EggCounts";
    static constexpr const char* chickenSaveTag = "ChickenSave";
    static constexpr const char* chickenCreateCountsTag = "ChickenCreateCounts";
    static constexpr const char* chickenRewardLvTag = "ChickenRewardLv";
    static constexpr const char* logDataTag = "LogData";
    static constexpr const char* costGoldTag = "CostGold";
    static constexpr const char* costRareTag = "CostRare";
    static constexpr const char* chickenCreateCostTag = "ChickenCreateCost";
    // The egg stock's key when the egg table cannot be read (the table names it).
    static constexpr const char* eggTagFallback = "Egg";

    // The first chicken's price, and the rise of the price after each purchase.
    static constexpr int baseChickenGold = 100;

    // ---- lifetime counters: only counted and saved, never shown
    static constexpr const char* AddChickenBtnTag = "AddChickenBtnTag";
    static constexpr const char* basicBoxOpenTag = "basicBoxOpenTag";
    static constexpr const char* rareBoxOpenTag = "rareBoxOpenTag";
    static constexpr const char* droneGoldTag = "droneGoldTag";
    static constexpr const char* droneEggTag = "droneEggTag";
    static constexpr const char* droneRareTag = "droneRareTag";
    static constexpr const char* buyerSaleTag = "buyerSaleTag";
    static constexpr const char* buyerVipSaleTag = "buyerVipSaleTag";
    static constexpr const char* sunpungBuffTag = "sunpungBuffTag";
    static constexpr const char* rareRewardTag = "rareRewardTag";
    static constexpr const char* mergeTag = "mergeTag";

    static inline int AddChickenBtnCount = 0;
    static inline int basicBoxOpenCount = 0;
    static inline int rareBoxOpenCount = 0;
    static inline int droneGoldCount = 0;
    static inline int droneEggCount = 0;
    static inline int droneRareCount = 0;
    static inline int buyerSaleCount = 0;
    static inline int buyerVipSaleCount = 0;
    static inline int sunpungBuffCount = 0;
    static inline int rareRewardCount = 0;
    static inline int mergeCount = 0;

    enum class LogCounter {
        AddChickenBtn,
        BasicBoxOpen,
        RareBoxOpen,
        DroneGold,
        DroneEgg,
        DroneRare,
        BuyerSale,
        BuyerVipSale,
        SunpungBuff,
        RareReward,
        Merge,
    };
    static constexpr int logCounterCount = 11;
    static int& logCount(LogCounter counter);
    static const char* logKey(LogCounter counter);
    // Bumps a counter by one, saves it under its key in LogData and answers the new value.
    static int addLogCount(LogCounter counter);

    // ---- change notifications, each called after the value has been stored (and saved)
    engine::CallbackList<std::int64_t> goldChangeCall;
    engine::CallbackList<std::int64_t> rareChangeCall;
    engine::CallbackList<std::int32_t> totalEggChangeCall;
    engine::CallbackList<std::int64_t> chickenCreateCountCall;
    // Outlives the scene: subscribe with the subscriber as owner so that a torn-down scene's
    // callbacks are dropped with it.
    static inline engine::CallbackList<> EggUpdateCall;

    // Editor setting: the base gold price of one egg.
    int eggPrice = 25;

    void AwakeAfter() override;

    // ---- amounts
    std::int64_t CostGold() const { return costGold; }
    // Spending (a lower value) adds the difference to today's gold-spent quest counter.
    void setCostGold(std::int64_t value);
    std::int64_t CostRare() const { return costRare; }
    void setCostRare(std::int64_t value);
    std::int64_t ChickenCreateCost() const { return chickenCreateCost; }
    void setChickenCreateCost(std::int64_t value);
    std::int32_t TotalEggAmount() const { return totalEggAmount; }
    // Announces without saving: the egg operations below save.
    void setTotalEggAmount(std::int32_t value);

    void inputEgg(int putEggCount);
    void outputEgg(int outEggCount);

    int EggPrice() const { return eggPrice; }
    int EggPriceCalc() const;

    // ---- chickens by kind
    void inputChicken(std::string_view chickenTag, int count);
    void outputChicken(std::string_view chickenTag, int count);
    // The kind's count, or -1 for a tag the ledger does not hold.
    int getChickenCount(std::string_view chickenTag) const;
    // The counts of the owned kinds, in the order they were first owned; empty when none.
    std::vector<int> getChickenCountAll() const;
    // Eggs the whole farm lays per round: count x eggs per laying, over the owned kinds.
    int getChickenLvAllCreateEggCount() const;

    const data::StringIntDictionary& ChickenTagCountDic() const { return chickenTagCountDic; }
    const std::vector<std::string>& ChickenTagKeyList() const { return chickenTagKeyList; }
    const data::StringIntDictionary& ChickenCreateCountDic() const { return chickenCreateCountDic; }
    const data::StringIntDictionary& ChickenCreateRewardCountDic() const {
        return chickenCreateRewardCountDic;
    }

    // ---- collection rewards: claimable every 100 x reward level made
    bool createRewardCheckChicken(std::string_view chickenTag) const;
    void createRewardUpChicken(std::string_view chickenTag, int num);
    // "007/100": made count (at least three digits) over the next threshold.
    std::string createRewardStateChicken(std::string_view chickenTag) const;

    static void resetSave();

    // ---- developer grants for editor test buttons
    void addCost100000();      // gold += 999999
    void addCostRare100000();  // gems += 1000000
    void allChicken();         // one chicken of each level 1..40, not counted

    // ---- buyers (TycoonDataManagerBuyers.cpp)
    // Editor settings: the defaults a new ledger carries; the game scene sets its own.
    engine::Vec2 buyerCreateTime{2, 5};     // seconds between ordinary buyers, x..y
    engine::Vec2 buyerVIPCreateTime{2, 5};  // seconds of the wait for a VIP buyer, x..y
    int maxBuyer = 6;                       // ordinary arrivals stop at this many waiting
    // Sent after every change of the list or of the prices; the buyer timers stand still while
    // it runs.
    engine::CallbackList<> buyerChangeCall;

    // The farm controller's tutorial and fast-laying flags and the VIP popup's close, as the
    // buyers reach them. An unset flag reads the farm controller (false while there is none).
    static inline std::function<bool()> tutorialCheck;
    static inline std::function<bool()> fastLayingCheck;
    static inline std::function<void()> vipPopupClose;  // closes the VIP popup if it is showing
    static void clearBuyerHooks() {
        tutorialCheck = nullptr;
        fastLayingCheck = nullptr;
        vipPopupClose = nullptr;
    }

    // The frame step: the buyer timers (nothing at all while the tutorial runs).
    void update() override;

    // A new buyer booked into the promised eggs but not listed.
    BuyerPtr createBuyer();
    BuyerPtr createBuyerVIP();
    // A new buyer, listed and announced.
    void createBuyerData();
    void createBuyerVIPData();
    // A listed, announced buyer asking for exactly `amount` eggs (the tutorial's).
    BuyerPtr createBuyer(int amount);
    void setBuyerNextTime();
    void setBuyerVIPNextTime();

    // Sells to a waiting buyer; false (and nothing changes) when the buyer has gone or the
    // stock is short.
    bool selesBuyer(const BuyerPtr& buyer);
    bool buyerEggCheck(const BuyerPtr& buyer) const;
    void buyerEggBuy(const BuyerPtr& buyer);
    // A buyer leaves without buying.
    void removeBuyer(const BuyerPtr& buyer);
    // Re-prices every waiting buyer at the current egg price.
    void buyerGoldRecalc();
    void buyerChange();

    const std::vector<BuyerPtr>& BuyerList() const { return buyerList; }
    bool IsVIP_On() const { return isVIP_On; }
    bool IsPuaseBuyerCreate() const { return isPuaseBuyerCreate; }
    float BuyerNextTime() const { return buyerNextTime; }
    float BuyerNextTemp() const { return buyerNextTemp; }
    float BuyerVIPNextTime() const { return buyerVIPNextTime; }
    bool checkMaxBuyerCount() const;
    int TotalRequestEggAmount() const;
    // The egg stock that no waiting buyer has claimed yet.
    int buyerRequestEggCount() const;
    // "Comming ... mm:ss" until the next ordinary buyer.
    std::string buyerRemaining() const;
    void createLockOn() { isPuaseBuyerCreate = true; }
    void createLockOff() { isPuaseBuyerCreate = false; }

  private:
    // The first buyer waits (drone and drop-box waits join them with those timers).
    void drawFirstTimerDelays();
    void loadEggData();
    void loadChickenData();
    void loadProperty();
    void loadLogData();
    void storeGold(std::int64_t value, bool countSpending);
    void saveEggStock();

    std::int64_t costGold = 0;
    std::int64_t costRare = 0;
    std::int32_t totalEggAmount = 0;
    std::int64_t chickenCreateCost = 0;

    data::StringIntDictionary chickenTagCountDic;
    std::vector<std::string> chickenTagKeyList;
    data::StringIntDictionary chickenCreateCountDic;
    data::StringIntDictionary chickenCreateRewardCountDic;

    // ---- buyers
    void buyerFrameStep(float dt);
    BuyerPtr makeBuyer(bool vip);
    void bookRequest(std::int32_t amount);
    void releaseRequest(std::int32_t amount);

    std::vector<BuyerPtr> buyerList;
    bool isVIP_On = false;
    bool isPuaseBuyerCreate = false;
    float buyerNextTime = 0;
    float buyerNextTemp = 0;
    float buyerVIPNextTime = 0;
    // Wide: the sum of the requests always fits, however large each one is.
    std::int64_t totalRequestEggAmount = 0;
};

}  // namespace farm
