#include "farm/skills/SkillManager.h"

#include <cstdint>
#include <vector>

#include "engine/save/SaveStore.h"
#include "farm/common/Hooks.h"
#include "farm/common/Saturate.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/spawner/MergeDataManager.h"

namespace farm {

namespace {

using engine::saves;

// Entry at index, or -1 past either end: the menus read a price not above zero as "maxed".
template <class T>
T entryOrMinusOne(const std::vector<T>& list, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return T(-1);
    return list[static_cast<std::size_t>(index)];
}

std::int64_t at(int level, int addLv) {
    return static_cast<std::int64_t>(level) + addLv;
}

int fieldMax(int base, int level, int step) {
    return clampTo<int>(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(level) * step);
}

// Buff length grows by 30 s every fifth grant.
float buffSeconds(int grantLv) {
    return static_cast<float>(120 + 30 * static_cast<std::int64_t>(grantLv / 5));
}

}  // namespace

const data::SkillData& SkillManager::DataSkill() {
    if (testTable_) return *testTable_;
    if (const data::SkillData* shipped = data::SkillData::load()) return *shipped;
    static const data::SkillData empty;
    return empty;
}

void SkillManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    loadPassiveData();
    loadBuffData();
    loadChickenData();
}

void SkillManager::loadPassiveData() {
    auto& s = saves();
    outEggSpeedLv = s.getInt(skillUpgradeLvTag, outEggSpeedPassiveTag, 0);
    eggCostUpLv = s.getInt(skillUpgradeLvTag, eggCostUpPassiveTag, 0);
    eggAmountUpLv = s.getInt(skillUpgradeLvTag, eggAmountUpPassiveTag, 0);
    maxEggFieldLv = s.getInt(skillUpgradeLvTag, maxEggFieldLvPassiveTag, 0);
    maxChickenFieldLv = s.getInt(skillUpgradeLvTag, maxChickenFieldLvPassiveTag, 0);
    recomputeFieldMaxima();
    if (Hooks::hudRefresh) Hooks::hudRefresh();
}

void SkillManager::loadBuffData() {
    auto& s = saves();
    autoEggInputBuffLv = s.getInt(skillUpgradeLvTag, autoEggInputBuffTag, 0);
    outEggSpeedBuffLv = s.getInt(skillUpgradeLvTag, outEggSpeedDuobleBuffTag, 0);
    rareRewardLv = s.getInt(skillUpgradeLvTag, rareRewardTag, 0);
}

void SkillManager::loadChickenData() {
    chickenCreateUpgradeLvDic.clear();
    chickenCreatePercentDic.clear();
    const data::MergeData* table = MergeDataManager::ChickenData();
    if (!table) return;
    const auto& kinds = table->MergeList();
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        const std::string& tag = kinds[i].mergeTag;
        const int level = saves().getInt(chickenUpgradeLvTag, tag, 0);
        chickenCreateUpgradeLvDic[tag] = level;
        chickenCreatePercentDic[tag] = percentEntry(tag, level);
    }
}

void SkillManager::recomputeFieldMaxima() {
    maxEggFieldCount = fieldMax(maxEggFieldBase, maxEggFieldLv, addMaxEggField);
    maxChickenFiedlCount = fieldMax(maxChickenFieldBase, maxChickenFieldLv, addMaxChickenField);
}

// ---- effects

float SkillManager::getOutEggSpeedPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().outEggSpeedData, at(outEggSpeedLv, addLv));
}

float SkillManager::getEggPutSpeedCalc(float baseSpeed) const {
    return baseSpeed - baseSpeed * getOutEggSpeedPassive(0);
}

int SkillManager::getEggCostUpLvPassive(int addLv) const {
    return truncToInt(entryOrMinusOne(DataSkill().eggCostUpData, at(eggCostUpLv, addLv)));
}

int SkillManager::getEggAmountUpLvPassive(int addLv) const {
    return truncToInt(entryOrMinusOne(DataSkill().eggAmountUpData, at(eggAmountUpLv, addLv)));
}

float SkillManager::getAutoEggInputBuffTime() const {
    return buffSeconds(autoEggInputBuffLv);
}

float SkillManager::getOutEggSpeedBuffTime() const {
    return buffSeconds(outEggSpeedBuffLv);
}

int SkillManager::getRareRewardLvAmount() const {
    return satAdd(10, rareRewardLv);
}

std::string SkillManager::getRandomChicken() const {
    const data::MergeData* table = MergeDataManager::ChickenData();
    if (!table || table->MergeList().empty()) return {};
    const auto& kinds = table->MergeList();
    for (std::size_t i = kinds.size() - 1; i >= 1; --i) {
        const float r = engine::rng().range(0.f, 200.f) / 2;
        const float* chance = chickenCreatePercentDic.find(kinds[i].mergeTag);
        if (chance && *chance > r) {
            engine::log().debug("뽑기" + kinds[i].mergeTag);
            return kinds[i].mergeTag;
        }
    }
    return kinds.front().mergeTag;
}

// ---- prices

int SkillManager::getOutEggSeedCostPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().outEggSpeedCostData, at(outEggSpeedLv, addLv));
}

int SkillManager::getEggCostUpCostPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().eggCostUpCostData, at(eggCostUpLv, addLv));
}

int SkillManager::getEggAmountUpCostPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().eggAmountUpCostData, at(eggAmountUpLv, addLv));
}

int SkillManager::getMaxEggFieldCostPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().eggFieldMaxCostData, at(maxEggFieldLv, addLv));
}

int SkillManager::getMaxChickenFieldCostPassive(int addLv) const {
    return entryOrMinusOne(DataSkill().chickenFieldMaxCostData, at(maxChickenFieldLv, addLv));
}

// ---- level changes

void SkillManager::addLevel(int& level, int addLv, const char* key) {
    level = satAdd(level, addLv);
    saves().setInt(skillUpgradeLvTag, key, level);
}

void SkillManager::upgradeOutEggSpeedPassive(int addLv) {
    addLevel(outEggSpeedLv, addLv, outEggSpeedPassiveTag);
}

void SkillManager::upgradeEggCostUpLvPassive(int addLv) {
    addLevel(eggCostUpLv, addLv, eggCostUpPassiveTag);
}

void SkillManager::upgradeEggAmountUpLvPassive(int addLv) {
    addLevel(eggAmountUpLv, addLv, eggAmountUpPassiveTag);
}

void SkillManager::upgradeMaxEggFieldPassive(int addLv) {
    addLevel(maxEggFieldLv, addLv, maxEggFieldLvPassiveTag);
    recomputeFieldMaxima();
    if (Hooks::hudRefresh) Hooks::hudRefresh();
    if (Hooks::eggFieldMaxChanged) Hooks::eggFieldMaxChanged();
}

void SkillManager::upgradeMaxChickenFieldpassive(int addLv) {
    addLevel(maxChickenFieldLv, addLv, maxChickenFieldLvPassiveTag);
    recomputeFieldMaxima();
    if (Hooks::hudRefresh) Hooks::hudRefresh();
    if (Hooks::chickenFieldMaxChanged) Hooks::chickenFieldMaxChanged();
}

void SkillManager::upgradeAutoEggInputBuffLvPassive(int addLv) {
    addLevel(autoEggInputBuffLv, addLv, autoEggInputBuffTag);
}

void SkillManager::upgradeOutEggSpeedBuffLvPassive(int addLv) {
    addLevel(outEggSpeedBuffLv, addLv, outEggSpeedDuobleBuffTag);
}

void SkillManager::upgradeRareRewardLvPassive(int addLv) {
    addLevel(rareRewardLv, addLv, rareRewardTag);
}

// ---- chicken odds

float SkillManager::percentEntry(std::string_view chickenTag, int level) const {
    const std::vector<float>* list = DataSkill().chickenUpgradePercentDic.find(chickenTag);
    if (!list || level < 0 || static_cast<std::size_t>(level) >= list->size()) return 0.f;
    return (*list)[static_cast<std::size_t>(level)];
}

int SkillManager::getUpgradeChickenLv(std::string_view chickenTag) const {
    const int* level = chickenCreateUpgradeLvDic.find(chickenTag);
    return level ? *level : 0;
}

float SkillManager::getUpgradeChickenPercent(std::string_view chickenTag, int addUpgrade) const {
    const std::int64_t level = at(getUpgradeChickenLv(chickenTag), addUpgrade);
    if (level > chickenUpgradeMax) return -1.f;
    return percentEntry(chickenTag, static_cast<int>(level));
}

int SkillManager::upgradeChickenCost(std::string_view chickenTag) const {
    const auto& table = DataSkill();
    const std::vector<float>* percents = table.chickenUpgradePercentDic.find(chickenTag);
    const int level = getUpgradeChickenLv(chickenTag);
    if (!percents || level < 0 || static_cast<std::size_t>(level) >= percents->size()) return 0;
    const std::vector<int>* costs = table.chickenUpgradeCostDic.find(chickenTag);
    if (!costs || static_cast<std::size_t>(level) >= costs->size()) return 0;
    return (*costs)[static_cast<std::size_t>(level)];
}

bool SkillManager::upgradeChickenPercent(std::string_view chickenTag) {
    // Only kinds that have odds (every kind but the first) can be upgraded.
    if (!chickenCreateUpgradeLvDic.contains(chickenTag)) return false;
    const int price = upgradeChickenCost(chickenTag);
    TycoonDataManager* ledger = TycoonDataManager::Instance();
    const std::int64_t gems = ledger ? ledger->CostRare() : 0;
    if (gems >= price && getUpgradeChickenLv(chickenTag) < chickenUpgradeMax) {
        addChickenPercent(chickenTag, 1);
        if (ledger) ledger->setCostRare(satSub<std::int64_t>(gems, price));
        return true;
    }
    if (gems < price) showToast("보유 보석이 부족합니다.");
    return false;
}

void SkillManager::addChickenPercent(std::string_view chickenTag, int upgradeLv) {
    int* level = chickenCreateUpgradeLvDic.find(chickenTag);
    if (!level) return;
    *level = satAdd(*level, upgradeLv);
    if (*level > chickenUpgradeMax) *level = chickenUpgradeMax;
    chickenCreatePercentDic[chickenTag] = percentEntry(chickenTag, *level);
    saves().setInt(chickenUpgradeLvTag, chickenTag, *level);
}

void SkillManager::resetSave() {
    saves().deleteFile(skillUpgradeLvTag);
    saves().deleteFile(chickenUpgradeLvTag);
}

}  // namespace farm
