#include "farm/ledger/TycoonDataManager.h"

#include <algorithm>
#include <cstdio>

#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "farm/model/SaveFiles.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/util/Toasts.h"

namespace farm {

// ---- lifetime counters

int TycoonDataManager::logCount(LogCounter counter) {
    const TycoonDataManager* ledger = Existing();
    const FarmModel* m = ledger ? ledger->modelOrNull() : nullptr;
    return m ? m->lifetime(counter) : 0;
}

const char* TycoonDataManager::logKey(LogCounter counter) {
    return savekeys::kLifetimeKeys[static_cast<std::size_t>(counter)];
}

// ---- set-up

void TycoonDataManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    FarmModel& m = model();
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
    MergeDataManager* spawner = MergeDataManager::Instance();
    if (!spawner) return;
    const FarmModel& m = model();
    // Chickens are saved only as a count per kind; each is placed anew at a random point.
    for (int i = 0; i < m.kindCount(); ++i) {
        const int count = m.books().kinds[static_cast<std::size_t>(i)].onFarm;
        for (int n = 0; n < count; ++n)
            spawner->CreateChickenLoad(m.tagOf(i));
    }
}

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

std::int64_t TycoonDataManager::CostGold() const {
    return model().gold();
}

std::int64_t TycoonDataManager::CostRare() const {
    return model().gems();
}

std::int64_t TycoonDataManager::ChickenCreateCost() const {
    return model().chickenPrice();
}

std::int32_t TycoonDataManager::TotalEggAmount() const {
    return model().eggs();
}

int TycoonDataManager::EggPrice() const {
    return model().eggPrice();
}

int TycoonDataManager::EggPriceCalc() const {
    return model().eggPriceCalc();
}

// ---- chickens by kind

int TycoonDataManager::getChickenCount(std::string_view chickenTag) const {
    return model().chickenCount(chickenTag);
}

std::vector<int> TycoonDataManager::getChickenCountAll() const {
    std::vector<int> counts;
    for (const std::string& tag : model().ownedTags())
        counts.push_back(getChickenCount(tag));
    return counts;
}

int TycoonDataManager::getChickenLvAllCreateEggCount() const {
    return model().eggOutput();
}

data::StringIntDictionary TycoonDataManager::ChickenTagCountDic() const {
    data::StringIntDictionary out;
    const FarmModel& m = model();
    for (int i = 0; i < m.kindCount(); ++i)
        out[m.tagOf(i)] = m.books().kinds[static_cast<std::size_t>(i)].onFarm;
    return out;
}

std::vector<std::string> TycoonDataManager::ChickenTagKeyList() const {
    return model().ownedTags();
}

data::StringIntDictionary TycoonDataManager::ChickenCreateCountDic() const {
    data::StringIntDictionary out;
    const FarmModel& m = model();
    for (int i = 0; i < m.kindCount(); ++i)
        out[m.tagOf(i)] = m.books().kinds[static_cast<std::size_t>(i)].made;
    return out;
}

data::StringIntDictionary TycoonDataManager::ChickenCreateRewardCountDic() const {
    data::StringIntDictionary out;
    const FarmModel& m = model();
    for (int i = 0; i < m.kindCount(); ++i)
        out[m.tagOf(i)] = m.books().kinds[static_cast<std::size_t>(i)].rewardLv;
    return out;
}

// ---- collection rewards

bool TycoonDataManager::createRewardCheckChicken(std::string_view chickenTag) const {
    return model().collectionClaimable(chickenTag);
}

std::string TycoonDataManager::createRewardStateChicken(std::string_view chickenTag) const {
    return model().collectionText(chickenTag);
}

// ---- developer grants

void TycoonDataManager::allChicken() {
    const data::MergeData* table = MergeDataManager::ChickenData();
    MergeDataManager* spawner = MergeDataManager::Instance();
    if (!table || !spawner) return;
    for (int level = 1; level <= 40; ++level)
        if (table->getData(level)) spawner->CreateChicken(level, nullptr);
}

// ---- buyers

BuyerPtr TycoonDataManager::createBuyer() {
    return model().drawBuyer(false);
}

BuyerPtr TycoonDataManager::createBuyerVIP() {
    return model().drawBuyer(true);
}

void TycoonDataManager::createBuyerData() {
    model().createBuyerNow(false);
}

void TycoonDataManager::createBuyerVIPData() {
    model().createBuyerNow(true);
}

BuyerPtr TycoonDataManager::createBuyer(int amount) {
    return model().createBuyer(amount);
}

void TycoonDataManager::setBuyerNextTime() {
    model().setBuyerNextTime();
}

void TycoonDataManager::setBuyerVIPNextTime() {
    model().setBuyerVipNextTime();
}

bool TycoonDataManager::sellToBuyer(const BuyerPtr& buyer) {
    const SaleOutcome sold = model().sell(buyer);
    if (sold.refusal == Refusal::BuyerGone) toolkit::showToast(refusalToast(Refusal::BuyerGone));
    if (sold.refusal == Refusal::SaveFailed) toolkit::showToast(refusalToast(Refusal::SaveFailed));
    return sold.ok();
}

bool TycoonDataManager::buyerEggCheck(const BuyerPtr& buyer) const {
    return buyer && model().eggs() >= buyer->requestEggAmount;
}

void TycoonDataManager::removeBuyer(const BuyerPtr& buyer) {
    model().depart(buyer);
}

void TycoonDataManager::buyerGoldRecalc() {
    model().repriceBuyers();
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

bool TycoonDataManager::IsVIP_On() const {
    return model().vipOn();
}

bool TycoonDataManager::IsPauseBuyerCreate() const {
    return model().buyerArrivalsPaused();
}

float TycoonDataManager::BuyerNextTime() const {
    return model().buyerNextTime();
}

float TycoonDataManager::BuyerNextTemp() const {
    return model().buyerNextTemp();
}

float TycoonDataManager::BuyerVIPNextTime() const {
    return model().buyerVipNextTime();
}

bool TycoonDataManager::checkMaxBuyerCount() const {
    return model().buyerListFull();
}

int TycoonDataManager::TotalRequestEggAmount() const {
    return model().totalRequestEggs();
}

int TycoonDataManager::buyerRequestEggCount() const {
    return model().unclaimedEggs();
}

std::string TycoonDataManager::buyerRemaining() const {
    const std::int32_t whole = truncToInt(std::max(0.0f, model().buyerNextTemp()));
    char text[48];
    std::snprintf(text, sizeof text, "Comming ... %02d:%02d", whole / 60, whole % 60);
    return text;
}

void TycoonDataManager::createLockOn() {
    model().pauseBuyerArrivals(true);
}

void TycoonDataManager::createLockOff() {
    model().pauseBuyerArrivals(false);
}

}  // namespace farm
