#include "farm/skills/SkillManager.h"

#include "data/DesignTables.h"
#include "engine/save/SaveStore.h"
#include "farm/host/ModelHost.h"
#include "toolkit/util/Toasts.h"

namespace farm {

const data::SkillData& SkillManager::DataSkill() {
    if (const data::SkillData* table = data::designTables().skillTable()) return *table;
    static const data::SkillData empty;
    return empty;
}

void SkillManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    // The levels are the model's, loaded with it; make sure it stands before anyone reads them.
    model();
}

// ---- effects

float SkillManager::getOutEggSpeedPassive(int addLv) const {
    return model().layingFraction(addLv);
}

float SkillManager::getEggPutSpeedCalc(float baseSpeed) const {
    return model().layingInterval(baseSpeed);
}

int SkillManager::getEggCostUpLvPassive(int addLv) const {
    return model().eggPriceBonus(addLv);
}

int SkillManager::getEggAmountUpLvPassive(int addLv) const {
    return model().eggAmountBonus(addLv);
}

int SkillManager::MaxEggFieldCount() const {
    return model().maxEggField();
}

int SkillManager::MaxChickenFieldCount() const {
    return model().maxChickenField();
}

float SkillManager::getAutoEggInputBuffTime() const {
    return model().buffSeconds(Buff::AutoEggInput);
}

float SkillManager::getOutEggSpeedBuffTime() const {
    return model().buffSeconds(Buff::OutEggSpeedDouble);
}

int SkillManager::getRareRewardLvAmount() const {
    return model().rareRewardAmount();
}

std::string SkillManager::getRandomChicken() const {
    return model().drawChickenKind();
}

// ---- prices

int SkillManager::getOutEggSeedCostPassive(int addLv) const {
    return model().upgradePrice(Upgrade::OutEggSpeed, addLv);
}

int SkillManager::getEggCostUpCostPassive(int addLv) const {
    return model().upgradePrice(Upgrade::EggCostUp, addLv);
}

int SkillManager::getEggAmountUpCostPassive(int addLv) const {
    return model().upgradePrice(Upgrade::EggAmountUp, addLv);
}

int SkillManager::getMaxEggFieldCostPassive(int addLv) const {
    return model().upgradePrice(Upgrade::MaxEggField, addLv);
}

int SkillManager::getMaxChickenFieldCostPassive(int addLv) const {
    return model().upgradePrice(Upgrade::MaxChickenField, addLv);
}

// ---- levels

int SkillManager::OutEggSpeedLv() const {
    return model().level(Upgrade::OutEggSpeed);
}
int SkillManager::EggCostUpLv() const {
    return model().level(Upgrade::EggCostUp);
}
int SkillManager::EggAmountUpLv() const {
    return model().level(Upgrade::EggAmountUp);
}
int SkillManager::MaxEggFieldLv() const {
    return model().level(Upgrade::MaxEggField);
}
int SkillManager::MaxChickenFieldLv() const {
    return model().level(Upgrade::MaxChickenField);
}
int SkillManager::AutoEggInputBuffLv() const {
    return model().grantLevel(Buff::AutoEggInput);
}
int SkillManager::OutEggSpeedBuffLv() const {
    return model().grantLevel(Buff::OutEggSpeedDouble);
}
int SkillManager::RareRewardLv() const {
    return model().grantLevel(Buff::RareReward);
}

// ---- chicken odds

int SkillManager::getUpgradeChickenLv(std::string_view chickenTag) const {
    return model().oddsLevel(chickenTag);
}

float SkillManager::getUpgradeChickenPercent(std::string_view chickenTag, int addUpgrade) const {
    return model().oddsPercent(chickenTag, addUpgrade);
}

int SkillManager::upgradeChickenCost(std::string_view chickenTag) const {
    return model().oddsPrice(chickenTag);
}

bool SkillManager::upgradeChickenPercent(std::string_view chickenTag) {
    const Outcome bought = model().buyOdds(chickenTag);
    // At the highest level with enough gems the purchase is refused without a word.
    if (bought.refusal == Refusal::NoGems || bought.refusal == Refusal::SaveFailed)
        toolkit::showToast(refusalToast(bought.refusal));
    return bought.ok();
}

data::StringIntDictionary SkillManager::ChickenCreateUpgradeLvDic() const {
    data::StringIntDictionary out;
    const FarmModel& m = model();
    for (int i = 1; i < m.kindCount(); ++i)
        out[m.tagOf(i)] = m.oddsLevel(m.tagOf(i));
    return out;
}

data::StringFloatDictionary SkillManager::ChickenCreatePercentDic() const {
    data::StringFloatDictionary out;
    const FarmModel& m = model();
    for (int i = 1; i < m.kindCount(); ++i)
        out[m.tagOf(i)] = m.oddsPercent(m.tagOf(i), 0);
    return out;
}

}  // namespace farm
