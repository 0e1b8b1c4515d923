#pragma once
// What a row of the upgrade menu says about its upgrade: the title with the level, what the next
// level does, and the price (unit notation for gold, a plain number for gems), or the
// highest-level form of all three once no next level is for sale.
#include <optional>
#include <string>
#include <string_view>

#include "farm/model/FarmBooks.h"

namespace farm {
class FarmModel;
}

namespace ui {

// The five row keys the upgrade menu sells.
inline constexpr const char* kEggFieldMaxRow = "EggFieldMax";
inline constexpr const char* kChickenFieldMaxRow = "ChickenFieldMax";
inline constexpr const char* kOutEggSpeedRow = "outEggSpeedTag";
inline constexpr const char* kEggCostUpRow = "eggCostUpTag";
inline constexpr const char* kEggAmountUpRow = "eggAmountUpTag";

// The upgrade a row key sells; none for any other key.
std::optional<farm::Upgrade> upgradeOfRow(std::string_view key);

struct SkillRowTexts {
    std::string title;
    std::string description;
    std::string price;  // "-" at the highest level
};

SkillRowTexts skillRowTexts(farm::Upgrade u, const farm::FarmModel& m);

}  // namespace ui
