/*
 * Relays between the farm's model and the screens. AwakeAfter subscribes to the model's change
 * list, draws the first delays, re-creates the saved chickens and announces the loaded amounts;
 * afterwards onModelChanged turns each change set into calls of the matching lists, with values
 * read from the model. Sales, departures and reads go straight to the model, so no amount is
 * stored here. The model must be loaded before AwakeAfter runs, which uses it at once.
 */
#include "farm/ledger/TycoonDataManager.h"

#include <algorithm>

#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "farm/model/SaveFiles.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/util/Toasts.h"

namespace farm {

// ---- set-up

void TycoonDataManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    FarmModel& m = model();
    // Subscribing comes before the draws and the chickens, so a change announced during those
    // steps is already relayed.
    m.changed.add([this](const Changes& c) { onModelChanged(c); }, this);
    m.drawFirstBuyerDelays();
    m.drawFirstGiftDelays();
    placeSavedChickens();
    // The loaded values, announced to whoever subscribed before the set-up.
    goldChangeCall(m.gold());
    rareChangeCall(m.gems());
    totalEggChangeCall(m.eggs());
    chickenCreateCountCall(m.chickenPrice());
}

void TycoonDataManager::placeSavedChickens() {
    MergeDataManager* chickens = spawner.get();
    if (!chickens) return;
    const FarmModel& m = model();
    // Chickens are saved only as a count per kind; each is placed anew at a random point.
    for (int i = 0; i < m.kindCount(); ++i) {
        const int count = m.books().kinds[static_cast<std::size_t>(i)].onFarm;
        for (int n = 0; n < count; ++n)
            chickens->CreateChickenLoad(m.tagOf(i));
    }
}

// One set can carry several flags, and each present flag calls its own list with the model's
// current value.
void TycoonDataManager::onModelChanged(const Changes& c) {
    const FarmModel& m = model();
    if (c.has(Changes::Gold)) goldChangeCall(m.gold());
    if (c.has(Changes::Gems)) rareChangeCall(m.gems());
    if (c.has(Changes::Eggs)) {
        totalEggChangeCall(m.eggs());
        EggUpdateCall();
    }
    if (c.has(Changes::ChickenPrice)) chickenCreateCountCall(m.chickenPrice());
    if (c.has(Changes::Buyers)) buyerChange();
}

// ---- amounts

std::int32_t TycoonDataManager::TotalEggAmount() const {
    return model().eggs();
}

// ---- buyers

bool TycoonDataManager::sellToBuyer(const BuyerPtr& buyer) {
    const SaleOutcome sold = model().sell(buyer);
    // Other refusals show no toast here; the caller learns of them from the false result alone.
    if (sold.refusal == Refusal::BuyerGone) toolkit::showToast(refusalToast(Refusal::BuyerGone));
    if (sold.refusal == Refusal::SaveFailed) toolkit::showToast(refusalToast(Refusal::SaveFailed));
    return sold.ok();
}

void TycoonDataManager::removeBuyer(const BuyerPtr& buyer) {
    model().depart(buyer);
}

void TycoonDataManager::buyerChange() {
    // The buyer timers stand still while the screens refresh; a pause taken before survives.
    FarmModel& m = model();
    const bool wasPaused = m.buyerArrivalsPaused();
    m.pauseBuyerArrivals(true);
    buyerChangeCall();
    m.pauseBuyerArrivals(wasPaused);
}

// ---- reads

const std::vector<BuyerPtr>& TycoonDataManager::BuyerList() const {
    return model().buyers();
}

float TycoonDataManager::BuyerNextTime() const {
    return model().buyerNextTime();
}

float TycoonDataManager::BuyerNextTemp() const {
    return model().buyerNextTemp();
}

bool TycoonDataManager::checkMaxBuyerCount() const {
    return model().buyerListFull();
}

}  // namespace farm
