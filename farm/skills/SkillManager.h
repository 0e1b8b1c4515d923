#pragma once
// The farm's upgrades: five bought levels (laying speed, egg price, eggs per egg, egg field,
// chicken field), the grant levels of the three timed buffs, and each chicken kind's odds level,
// which decides what a chicken bought with gold turns out to be. A face over the farm's model:
// every level change is one saved change of the model. Prices are read here; the purchases are
// the model's verbs (buyUpgrade, buyOdds).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Dictionaries.h"
#include "data/Tables.h"
#include "farm/host/ModelHost.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class SkillManager : public toolkit::SingletonSetting<SkillManager>, public ModelUser {
  public:
    // Stands in the game scene: never made on demand.
    static constexpr bool kCreateCheck = false;

    static constexpr const char* skillUpgradeLvTag = savefiles::SkillUpgradeLv::file;
    static constexpr const char* chickenUpgradeLvTag = savefiles::ChickenUpgradeLv::file;
    static constexpr const char* outEggSpeedPassiveTag =
        savefiles::SkillUpgradeLv::OutEggSpeedPassive;
    static constexpr const char* eggCostUpPassiveTag = savefiles::SkillUpgradeLv::EggCostUpPassive;
    static constexpr const char* eggAmountUpPassiveTag =
        savefiles::SkillUpgradeLv::EggAmountUpPassive;
    static constexpr const char* maxEggFieldLvPassiveTag =
        savefiles::SkillUpgradeLv::MaxEggFieldLvPassive;
    static constexpr const char* maxChickenFieldLvPassiveTag =
        savefiles::SkillUpgradeLv::MaxChickenFieldLvPassive;
    // The buff keys double as the farm controller's keys for the buffs' remaining time (in its
    // own file).
    static constexpr const char* autoEggInputBuffTag = savefiles::SkillUpgradeLv::AutoEggInputBuff;
    static constexpr const char* outEggSpeedDuobleBuffTag =
        savefiles::SkillUpgradeLv::OutEggSpeedDuobleBuff;
    static constexpr const char* rareRewardTag = savefiles::SkillUpgradeLv::RareReward;
    // Reserved for upgrades no feature offers yet; never read or written.
    static constexpr const char* autoEggInputPassiveTag =
        savefiles::SkillUpgradeLv::AutoEggInputPassive;
    static constexpr const char* autoChickenMergePassiveTag =
        savefiles::SkillUpgradeLv::AutoChickenMergePassive;
    static constexpr const char* airDropPassiveTag = savefiles::SkillUpgradeLv::AirDropPassive;

    static constexpr int chickenUpgradeMax = data::SkillData::chickenUpgradeMax;

    // The field sizes are design values of the model (FarmRules), set by the scene.
    void AwakeAfter() override;

    // ---- effects
    // Laying-speed fraction at the current level + addLv; -1 past the list.
    float getOutEggSpeedPassive(int addLv) const;
    int MaxEggFieldCount() const;

    // ---- chicken odds
    // Buys one odds level with gems; false (with a toast when gems are short) otherwise.
    bool upgradeChickenPercent(std::string_view chickenTag);
    // Every kind but the first, by tag: its chance now in percent.
    data::StringFloatDictionary ChickenCreatePercentDic() const;

  private:
};

}  // namespace farm
