#pragma once
// The save keys of the model's books in the order of its enums (Quest, Upgrade, Buff, Lifetime),
// taken from the save schema's names, so the model can write a counter by its index.
#include <array>

#include "farm/model/FarmBooks.h"
#include "farm/model/SaveFiles.h"

namespace farm::savekeys {

namespace sf = savefiles;

inline constexpr const char* kCost = sf::Cost::file;
inline constexpr const char* kCostGold = sf::Cost::CostGold;
inline constexpr const char* kCostRare = sf::Cost::CostRare;
inline constexpr const char* kChickenCreateCost = sf::Cost::ChickenCreateCost;
inline constexpr const char* kEggCounts = sf::EggCounts::file;
inline constexpr const char* kChickenSave = sf::ChickenSave::file;
inline constexpr const char* kChickenCreateCounts = sf::ChickenCreateCounts::file;
inline constexpr const char* kChickenRewardLv = sf::ChickenRewardLv::file;
inline constexpr const char* kLogData = sf::LogData::file;
inline constexpr const char* kChickenData = sf::ChickenData::file;
inline constexpr const char* kChickenLv = sf::ChickenData::ChickenLv;
inline constexpr const char* kSkillUpgradeLv = sf::SkillUpgradeLv::file;
inline constexpr const char* kChickenUpgradeLv = sf::ChickenUpgradeLv::file;
inline constexpr const char* kQuestList = sf::QuestList::file;
inline constexpr const char* kQuestDate = sf::QuestList::QuestDateTag;

inline constexpr std::array<const char*, kLifetimeCount> kLifetimeKeys{
    sf::LogData::AddChickenBtnTag, sf::LogData::basicBoxOpenTag, sf::LogData::rareBoxOpenTag,
    sf::LogData::droneGoldTag,     sf::LogData::droneEggTag,     sf::LogData::droneRareTag,
    sf::LogData::buyerSaleTag,     sf::LogData::buyerVipSaleTag, sf::LogData::sunpungBuffTag,
    sf::LogData::rareRewardTag,    sf::LogData::mergeTag};

inline constexpr std::array<const char*, kUpgradeCount> kUpgradeKeys{
    sf::SkillUpgradeLv::OutEggSpeedPassive, sf::SkillUpgradeLv::EggCostUpPassive,
    sf::SkillUpgradeLv::EggAmountUpPassive, sf::SkillUpgradeLv::MaxEggFieldLvPassive,
    sf::SkillUpgradeLv::MaxChickenFieldLvPassive};

inline constexpr std::array<const char*, kBuffCount> kGrantKeys{
    sf::SkillUpgradeLv::AutoEggInputBuff, sf::SkillUpgradeLv::OutEggSpeedDuobleBuff,
    sf::SkillUpgradeLv::RareReward};

inline constexpr std::array<const char*, kQuestCount> kQuestCountKeys{
    sf::QuestList::chickenBuyCountTag,      sf::QuestList::autoEggBuffCountTag,
    sf::QuestList::sunpungtimeBuffCountTag, sf::QuestList::eggInputCountTag,
    sf::QuestList::buyerSaleCountTag,       sf::QuestList::useGoldCountTag,
    sf::QuestList::playTimeCountTag,        sf::QuestList::mergeCountTag};

inline constexpr std::array<const char*, kQuestCount> kQuestLvKeys{
    sf::QuestList::chickenBuyLvTag,      sf::QuestList::autoEggBuffLvTag,
    sf::QuestList::sunpungtimeBuffLvTag, sf::QuestList::eggInputLvTag,
    sf::QuestList::buyerSaleLvTag,       sf::QuestList::useGoldLvTag,
    sf::QuestList::playTimeLvTag,        sf::QuestList::mergeLvTag};

// The farm controller's file: the buffs' seconds left (the gem reward: when its cool-down ends),
// under the same names as their grant levels.
inline constexpr const char* kGameSystem = "GameSystem";
inline constexpr std::array<const char*, kBuffCount> kBuffTimeKeys = kGrantKeys;

// Every file the farm's books live in, in the order a reset deletes them.
inline constexpr std::array<const char*, 10> kBookFiles{
    kQuestList,   kSkillUpgradeLv,      kChickenUpgradeLv, kCost,    kEggCounts,
    kChickenSave, kChickenCreateCounts, kChickenRewardLv,  kLogData, kChickenData};

}  // namespace farm::savekeys
