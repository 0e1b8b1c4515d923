#pragma once
// The farm's upgrades: five bought levels (laying speed, egg price, eggs per egg, egg field,
// chicken field), the grant levels of the three timed buffs, and each chicken kind's odds level,
// which decides what a chicken bought with gold turns out to be. A face over the farm's model:
// every level change is one saved change of the model. Prices are read here; the purchases are
// the model's verbs (buyUpgrade, buyOdds).
#include <string_view>

#include "farm/host/ModelHost.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class SkillManager : public toolkit::SingletonSetting<SkillManager>, public ModelUser {
  public:
    // Stands in the game scene: never made on demand.
    static constexpr bool kCreateCheck = false;

    // The field sizes are design values of the model (FarmRules), set by the scene.
    void AwakeAfter() override;

    // ---- effects
    // Laying-speed fraction at the current level + addLv; -1 past the list.
    float getOutEggSpeedPassive(int addLv) const;

    // ---- chicken odds
    // Buys one odds level with gems; false (with a toast when gems are short) otherwise.
    bool upgradeChickenPercent(std::string_view chickenTag);
};

}  // namespace farm
