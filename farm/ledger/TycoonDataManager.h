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

    // ---- change notifications, each called after the value has been stored and saved
    engine::CallbackList<std::int64_t> goldChangeCall;
    engine::CallbackList<std::int64_t> rareChangeCall;
    engine::CallbackList<std::int32_t> totalEggChangeCall;
    engine::CallbackList<std::int64_t> chickenCreateCountCall;
    // Sent after every change of the egg stock (the buyer rows redraw).
    engine::CallbackList<> EggUpdateCall;

    void AwakeAfter() override;

    // ---- amounts
    std::int32_t TotalEggAmount() const;

    // ---- buyers
    // Sent after every change of the list or of the prices.
    engine::CallbackList<> buyerChangeCall;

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

  private:
    void onModelChanged(const Changes& c);
    void placeSavedChickens();
};

}  // namespace farm
