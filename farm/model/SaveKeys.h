#pragma once
// The names of the farm's save files and keys that the model writes.
#include <array>

#include "farm/model/FarmBooks.h"

namespace farm::savekeys {

inline constexpr const char* kCost = "Cost";
inline constexpr const char* kCostGold = "CostGold";
inline constexpr const char* kCostRare = "CostRare";
inline constexpr const char* kChickenCreateCost = "ChickenCreateCost";
inline constexpr const char* kEggCounts = "EggCounts";
inline constexpr const char* kChickenSave = "ChickenSave";
inline constexpr const char* kChickenCreateCounts = "ChickenCreateCounts";
inline constexpr const char* kChickenRewardLv = "ChickenRewardLv";
inline constexpr const char* kLogData = "LogData";
inline constexpr const char* kChickenData = "ChickenData";
inline constexpr const char* kChickenLv = "ChickenLv";
inline constexpr const char* kSkillUpgradeLv = "SkillUpgradeLv";
inline constexpr const char* kChickenUpgradeLv = "ChickenUpgradeLv";
inline constexpr const char* kQuestList = "QuestList";
inline constexpr const char* kQuestDate = "QuestDateTag";

inline constexpr std::array<const char*, kLifetimeCount> kLifetimeKeys{
    "AddChickenBtnTag", "basicBoxOpenTag", "rareBoxOpenTag", "droneGoldTag",
    "droneEggTag",      "droneRareTag",    "buyerSaleTag",   "buyerVipSaleTag",
    "sunpungBuffTag",   "rareRewardTag",   "mergeTag"};

inline constexpr std::array<const char*, kUpgradeCount> kUpgradeKeys{
    "OutEggSpeedPassive", "EggCostUpPassive", "EggAmountUpPassive", "MaxEggFieldLvPassive",
    "MaxChickenFieldLvPassive"};

inline constexpr std::array<const char*, kBuffCount> kGrantKeys{
    "AutoEggInputBuff", "OutEggSpeedDuobleBuff", "RareReward"};

inline constexpr std::array<const char*, kQuestCount> kQuestCountKeys{
    "chickenBuyCountTag", "autoEggBuffCountTag", "sunpungtimeBuffCountTag", "eggInputCountTag",
    "buyerSaleCountTag",  "useGoldCountTag",     "playTimeCountTag",        "mergeCountTag"};

inline constexpr std::array<const char*, kQuestCount> kQuestLvKeys{
    "chickenBuyLvTag", "autoEggBuffLvTag", "sunpungtimeBuffLvTag", "eggInputLvTag",
    "buyerSaleLvTag",  "useGoldLvTag",     "playTimeLvTag",        "mergeLvTag"};

// The farm controller's file: the buffs' seconds left (the gem reward: when its cool-down ends),
// under the same names as their grant levels.
inline constexpr const char* kGameSystem = "GameSystem";
inline constexpr std::array<const char*, kBuffCount> kBuffTimeKeys = kGrantKeys;

// Every file the farm's books live in, in the order a reset deletes them.
inline constexpr std::array<const char*, 10> kBookFiles{
    kQuestList,   kSkillUpgradeLv,      kChickenUpgradeLv, kCost,    kEggCounts,
    kChickenSave, kChickenCreateCounts, kChickenRewardLv,  kLogData, kChickenData};

}  // namespace farm::savekeys
