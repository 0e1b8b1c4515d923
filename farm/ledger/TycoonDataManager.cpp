#include "farm/ledger/TycoonDataManager.h"

#include <algorithm>
#include <cstdio>

#include "data/Tables.h"
#include "engine/save/SaveStore.h"
#include "farm/common/Hooks.h"
#include "farm/common/Saturate.h"
#include "farm/eggs/EggAmount.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"

namespace farm {

namespace {

using engine::saves;

struct CounterSlot {
    int* value;
    const char* key;
};

CounterSlot slotOf(TycoonDataManager::LogCounter c) {
    using T = TycoonDataManager;
    switch (c) {
        case T::LogCounter::AddChickenBtn:
            return {&T::AddChickenBtnCount, T::AddChickenBtnTag};
        case T::LogCounter::BasicBoxOpen:
            return {&T::basicBoxOpenCount, T::basicBoxOpenTag};
        case T::LogCounter::RareBoxOpen:
            return {&T::rareBoxOpenCount, T::rareBoxOpenTag};
        case T::LogCounter::DroneGold:
            return {&T::droneGoldCount, T::droneGoldTag};
        case T::LogCounter::DroneEgg:
            return {&T::droneEggCount, T::droneEggTag};
        case T::LogCounter::DroneRare:
            return {&T::droneRareCount, T::droneRareTag};
        case T::LogCounter::BuyerSale:
            return {&T::buyerSaleCount, T::buyerSaleTag};
        case T::LogCounter::BuyerVipSale:
            return {&T::buyerVipSaleCount, T::buyerVipSaleTag};
        case T::LogCounter::SunpungBuff:
            return {&T::sunpungBuffCount, T::sunpungBuffTag};
        case T::LogCounter::RareReward:
            return {&T::rareRewardCount, T::rareRewardTag};
        case T::LogCounter::Merge:
            return {&T::mergeCount, T::mergeTag};
    }
    return {&T::mergeCount, T::mergeTag};
}

const std::string& eggStockKey() {
    static const std::string fallback = TycoonDataManager::eggTagFallback;
    const data::TycoonData* eggs = data::TycoonData::load();
    return eggs ? eggs->eggTagBase : fallback;
}

}  // namespace

// ---- lifetime counters

int& TycoonDataManager::logCount(LogCounter counter) {
    return *slotOf(counter).value;
}

const char* TycoonDataManager::logKey(LogCounter counter) {
    return slotOf(counter).key;
}

int TycoonDataManager::addLogCount(LogCounter counter) {
    const CounterSlot slot = slotOf(counter);
    *slot.value = satAdd(*slot.value, 1);
    saves().setInt(logDataTag, slot.key, *slot.value);
    return *slot.value;
}

// ---- set-up

void TycoonDataManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    drawFirstTimerDelays();
    loadEggData();
    loadChickenData();
    loadProperty();
    loadLogData();
}

void TycoonDataManager::loadEggData() {
    setTotalEggAmount(saves().getInt(eggCountsTag, eggStockKey(), 0));
}

void TycoonDataManager::loadChickenData() {
    chickenTagCountDic.clear();
    chickenTagKeyList.clear();
    chickenCreateCountDic.clear();
    chickenCreateRewardCountDic.clear();
    const data::MergeData* table = MergeDataManager::ChickenData();
    if (!table) return;

    auto& s = saves();
    const bool hasSave = s.hasFile(chickenSaveTag);
    const std::vector<std::string> savedTags =
        hasSave ? s.keys(chickenSaveTag) : std::vector<std::string>{};
    // Chickens are saved only as a count per kind; each is placed anew at a random point. The
    // loop runs over the table, so a saved kind the table no longer has is left out.
    for (const data::ChickenKind& kind : table->MergeList()) {
        const std::string& tag = kind.mergeTag;
        int count = 0;
        if (hasSave && std::find(savedTags.begin(), savedTags.end(), tag) != savedTags.end()) {
            count = s.getInt(chickenSaveTag, tag, 0);
            MergeDataManager* spawner = MergeDataManager::Instance();
            for (int i = 0; spawner && i < count; ++i)
                spawner->CreateChickenLoad(tag);
            chickenTagKeyList.push_back(tag);
        }
        chickenTagCountDic[tag] = count;
        chickenCreateCountDic[tag] = s.getInt(chickenCreateCountsTag, tag, 0);
        chickenCreateRewardCountDic[tag] = s.getInt(chickenRewardLvTag, tag, 1);
    }
}

void TycoonDataManager::loadProperty() {
    auto& s = saves();
    // Loading is not spending, even when the saved gold is below the 0 it starts from.
    storeGold(s.getLong(costTag, costGoldTag, 200), false);
    setCostRare(s.getLong(costTag, costRareTag, 0));
    setChickenCreateCost(s.getLong(costTag, chickenCreateCostTag, baseChickenGold));
}

void TycoonDataManager::loadLogData() {
    for (int i = 0; i < logCounterCount; ++i) {
        const CounterSlot slot = slotOf(static_cast<LogCounter>(i));
        *slot.value = saves().getInt(logDataTag, slot.key, 0);
    }
}

// ---- amounts

void TycoonDataManager::setCostGold(std::int64_t value) {
    storeGold(value, true);
}

void TycoonDataManager::storeGold(std::int64_t value, bool countSpending) {
    if (countSpending && value < costGold) {
        if (QuestManager* quests = QuestManager::Instance()) {
            const std::int64_t spent = satSub(costGold, value);
            quests->setUseGoldCount(satAdd(quests->UseGoldCount(), spent));
        }
    }
    costGold = value;
    saves().setLong(costTag, costGoldTag, costGold);
    goldChangeCall(costGold);
}

void TycoonDataManager::setCostRare(std::int64_t value) {
    costRare = value;
    saves().setLong(costTag, costRareTag, costRare);
    rareChangeCall(costRare);
}

void TycoonDataManager::setChickenCreateCost(std::int64_t value) {
    chickenCreateCost = value;
    saves().setLong(costTag, chickenCreateCostTag, chickenCreateCost);
    chickenCreateCountCall(chickenCreateCost);
}

void TycoonDataManager::setTotalEggAmount(std::int32_t value) {
    totalEggAmount = value;
    totalEggChangeCall(totalEggAmount);
}

void TycoonDataManager::saveEggStock() {
    saves().setInt(eggCountsTag, eggStockKey(), totalEggAmount);
}

void TycoonDataManager::inputEgg(int putEggCount) {
    setTotalEggAmount(satAdd(totalEggAmount, putEggCount));
    saveEggStock();
    EggUpdateCall();
}

void TycoonDataManager::outputEgg(int outEggCount) {
    setTotalEggAmount(satSub(totalEggAmount, outEggCount));
    saveEggStock();
    EggUpdateCall();
}

int TycoonDataManager::EggPriceCalc() const {
    const SkillManager* skills = SkillManager::Instance();
    return satAdd(eggPrice, skills ? skills->getEggCostAddCalc() : 0);
}

// ---- chickens by kind

void TycoonDataManager::inputChicken(std::string_view chickenTag, int count) {
    if (chickenTag.empty()) return;
    const std::string tag(chickenTag);
    int& onFarm = chickenTagCountDic[tag];
    onFarm = satAdd(onFarm, count);
    int& made = chickenCreateCountDic[tag];
    made = satAdd(made, count);
    if (onFarm > 0 && std::find(chickenTagKeyList.begin(), chickenTagKeyList.end(), tag) ==
                          chickenTagKeyList.end())
        chickenTagKeyList.push_back(tag);
    saves().setInt(chickenSaveTag, tag, onFarm);
    saves().setInt(chickenCreateCountsTag, tag, made);
    if (createRewardCheckChicken(tag) && Hooks::collectionAlert) Hooks::collectionAlert(true);
}

void TycoonDataManager::outputChicken(std::string_view chickenTag, int count) {
    if (chickenTag.empty()) return;
    int* onFarm = chickenTagCountDic.find(chickenTag);
    if (!onFarm) return;
    *onFarm = satSub(*onFarm, count);
    if (*onFarm <= 0) {
        *onFarm = 0;
        std::erase(chickenTagKeyList, std::string(chickenTag));
    }
    saves().setInt(chickenSaveTag, chickenTag, *onFarm);
}

int TycoonDataManager::getChickenCount(std::string_view chickenTag) const {
    const int* count = chickenTagCountDic.find(chickenTag);
    return count ? *count : -1;
}

std::vector<int> TycoonDataManager::getChickenCountAll() const {
    std::vector<int> counts;
    counts.reserve(chickenTagKeyList.size());
    for (const std::string& tag : chickenTagKeyList)
        counts.push_back(getChickenCount(tag));
    return counts;
}

int TycoonDataManager::getChickenLvAllCreateEggCount() const {
    const data::MergeData* table = MergeDataManager::ChickenData();
    if (!table || chickenTagKeyList.empty()) return 0;
    std::int64_t total = 0;
    for (const std::string& tag : chickenTagKeyList) {
        const data::ChickenKind* kind = table->getData(tag);
        const int* count = chickenTagCountDic.find(tag);
        if (!kind || !kind->eggPrefab || !count) continue;
        // Both factors are 32-bit, so each product fits; the running sum is cut per step.
        total = clampTo<std::int32_t>(total + static_cast<std::int64_t>(*count) *
                                                  eggAmountCalc(*kind->eggPrefab));
    }
    return static_cast<int>(total);
}

// ---- collection rewards

bool TycoonDataManager::createRewardCheckChicken(std::string_view chickenTag) const {
    const int* made = chickenCreateCountDic.find(chickenTag);
    const int* level = chickenCreateRewardCountDic.find(chickenTag);
    const std::int64_t threshold = static_cast<std::int64_t>(level ? *level : 1) * 100;
    return static_cast<std::int64_t>(made ? *made : 0) >= threshold;
}

void TycoonDataManager::createRewardUpChicken(std::string_view chickenTag, int num) {
    setCostRare(satAdd<std::int64_t>(costRare, 100));
    const std::string tag(chickenTag);
    if (!chickenCreateRewardCountDic.contains(tag)) chickenCreateRewardCountDic[tag] = 1;
    int& level = chickenCreateRewardCountDic[tag];
    level = satAdd(level, num);
    saves().setInt(chickenRewardLvTag, tag, level);
}

std::string TycoonDataManager::createRewardStateChicken(std::string_view chickenTag) const {
    const int* made = chickenCreateCountDic.find(chickenTag);
    const int* level = chickenCreateRewardCountDic.find(chickenTag);
    char text[48];
    std::snprintf(text, sizeof text, "%03d/%lld", made ? *made : 0,
                  static_cast<long long>(level ? *level : 1) * 100);
    return text;
}

void TycoonDataManager::resetSave() {
    auto& s = saves();
    s.deleteFile(costTag);
    s.deleteFile(eggCountsTag);
    s.deleteFile(chickenSaveTag);
    s.deleteFile(chickenCreateCountsTag);
    s.deleteFile(chickenRewardLvTag);
    s.deleteFile(logDataTag);
}

// ---- developer grants

void TycoonDataManager::addCost100000() {
    setCostGold(satAdd<std::int64_t>(costGold, 999999));
}

void TycoonDataManager::addCostRare100000() {
    setCostRare(satAdd<std::int64_t>(costRare, 1000000));
}

void TycoonDataManager::allChicken() {
    const data::MergeData* table = MergeDataManager::ChickenData();
    MergeDataManager* spawner = MergeDataManager::Instance();
    if (!table || !spawner) return;
    for (int level = 1; level <= 40; ++level)
        if (table->getData(level)) spawner->CreateChicken(level, nullptr);
}

}  // namespace farm
