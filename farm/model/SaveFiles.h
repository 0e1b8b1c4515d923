#pragma once
// Every save file of the farm and every key in it, and the farm's save schema: each key's type,
// default and the range a player can really reach. Reads through the schema come back inside
// these ranges whatever the file holds, so the arithmetic after a read stays in range too.
#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/save/SaveSchema.h"
#include "farm/model/FarmBooks.h"

namespace farm::savefiles {

// ---- ranges taken from the design ---------------------------------------------------------

inline constexpr std::int64_t kBaseChickenGold = 100;  // the first chicken's price, never less
inline constexpr int kMaxChickensOfAKind = 1000;       // more than any field holds
inline constexpr int kMaxChickenLevel = 1000;          // more than the chicken table has
inline constexpr int kMaxUpgradeLevel = 10000;         // more than any upgrade list has
inline constexpr int kQuestTiers = 3;                  // a quest level counts claimed tiers
inline constexpr float kMaxBuffSeconds = 86400;        // a buff never runs longer than a day
// A buff lasts 120 s plus 30 s for every fifth grant; no grant level may pass a day's buff.
inline constexpr int kMaxGrantLevel = static_cast<int>((kMaxBuffSeconds - 120) / 30) * 5;
// A kind's reward is due at made count >= level x 100: the level keeps that product in 32 bits.
inline constexpr int kMaxRewardLevel = std::numeric_limits<std::int32_t>::max() / 100;
// Moments saved by the game (time stamps, cool-down ends) lie within these years; a clock before
// 2000 or after 2200 is a broken clock, and what it wrote reads as the nearest end.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 2200;

// ---- files and keys -----------------------------------------------------------------------

namespace GameSystem {
inline constexpr const char* file = "GameSystem";
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* SoundBGM = "SoundBGM";        // true: music muted
inline constexpr const char* SoundEFFECT = "SoundEFFECT";  // true: effects muted
inline constexpr const char* TimeReward = "TimeReward";    // when the player left
// Seconds left of the two buffs, and the end of the gem reward's cool-down.
inline constexpr const char* OutEggSpeedDuobleBuff = "OutEggSpeedDuobleBuff";
inline constexpr const char* AutoEggInputBuff = "AutoEggInputBuff";
inline constexpr const char* RareReward = "RareReward";
}  // namespace GameSystem

namespace Cost {
inline constexpr const char* file = "Cost";
inline constexpr const char* CostGold = "CostGold";
inline constexpr const char* CostRare = "CostRare";
inline constexpr const char* ChickenCreateCost = "ChickenCreateCost";
}  // namespace Cost

namespace EggCounts {
inline constexpr const char* file = "EggCounts";
inline constexpr const char* Egg = "Egg";  // the egg table's base tag (eggTagBase)
}  // namespace EggCounts

// One key per chicken kind (its tag) in each of these.
namespace ChickenSave {
inline constexpr const char* file = "ChickenSave";  // chickens of the kind on the farm
}
namespace ChickenCreateCounts {
inline constexpr const char* file = "ChickenCreateCounts";  // chickens of the kind ever made
}
namespace ChickenRewardLv {
inline constexpr const char* file = "ChickenRewardLv";  // the kind's collection reward level
}
namespace ChickenUpgradeLv {
inline constexpr const char* file = "ChickenUpgradeLv";  // the kind's odds level
}

namespace LogData {
inline constexpr const char* file = "LogData";
inline constexpr const char* AddChickenBtnTag = "AddChickenBtnTag";
inline constexpr const char* basicBoxOpenTag = "basicBoxOpenTag";
inline constexpr const char* rareBoxOpenTag = "rareBoxOpenTag";
inline constexpr const char* droneGoldTag = "droneGoldTag";
inline constexpr const char* droneEggTag = "droneEggTag";
inline constexpr const char* droneRareTag = "droneRareTag";
inline constexpr const char* buyerSaleTag = "buyerSaleTag";
inline constexpr const char* buyerVipSaleTag = "buyerVipSaleTag";
inline constexpr const char* sunpungBuffTag = "sunpungBuffTag";
inline constexpr const char* rareRewardTag = "rareRewardTag";
inline constexpr const char* mergeTag = "mergeTag";
inline constexpr const char* all[] = {
    AddChickenBtnTag, basicBoxOpenTag, rareBoxOpenTag, droneGoldTag,  droneEggTag, droneRareTag,
    buyerSaleTag,     buyerVipSaleTag, sunpungBuffTag, rareRewardTag, mergeTag};
}  // namespace LogData

namespace ChickenData {
inline constexpr const char* file = "ChickenData";
inline constexpr const char* ChickenLv = "ChickenLv";  // the highest chicken level reached
}  // namespace ChickenData

namespace SkillUpgradeLv {
inline constexpr const char* file = "SkillUpgradeLv";
inline constexpr const char* OutEggSpeedPassive = "OutEggSpeedPassive";
inline constexpr const char* EggCostUpPassive = "EggCostUpPassive";
inline constexpr const char* EggAmountUpPassive = "EggAmountUpPassive";
inline constexpr const char* MaxEggFieldLvPassive = "MaxEggFieldLvPassive";
inline constexpr const char* MaxChickenFieldLvPassive = "MaxChickenFieldLvPassive";
// Grant levels of the buffs (the same strings name the buff times in GameSystem).
inline constexpr const char* AutoEggInputBuff = "AutoEggInputBuff";
inline constexpr const char* OutEggSpeedDuobleBuff = "OutEggSpeedDuobleBuff";
inline constexpr const char* RareReward = "RareReward";
// Reserved: neither written nor read by the game.
inline constexpr const char* AutoEggInputPassive = "AutoEggInputPassive";
inline constexpr const char* AutoChickenMergePassive = "AutoChickenMergePassive";
inline constexpr const char* AirDropPassive = "AirDropPassive";
}  // namespace SkillUpgradeLv

namespace QuestList {
inline constexpr const char* file = "QuestList";
inline constexpr const char* QuestDateTag = "QuestDateTag";  // the last daily reset
inline constexpr const char* chickenBuyCountTag = "chickenBuyCountTag";
inline constexpr const char* autoEggBuffCountTag = "autoEggBuffCountTag";
inline constexpr const char* sunpungtimeBuffCountTag = "sunpungtimeBuffCountTag";
inline constexpr const char* eggInputCountTag = "eggInputCountTag";
inline constexpr const char* buyerSaleCountTag = "buyerSaleCountTag";
inline constexpr const char* useGoldCountTag = "useGoldCountTag";  // a long: gold spent today
inline constexpr const char* playTimeCountTag = "playTimeCountTag";
inline constexpr const char* mergeCountTag = "mergeCountTag";
inline constexpr const char* chickenBuyLvTag = "chickenBuyLvTag";
inline constexpr const char* autoEggBuffLvTag = "autoEggBuffLvTag";
inline constexpr const char* sunpungtimeBuffLvTag = "sunpungtimeBuffLvTag";
inline constexpr const char* eggInputLvTag = "eggInputLvTag";
inline constexpr const char* buyerSaleLvTag = "buyerSaleLvTag";
inline constexpr const char* useGoldLvTag = "useGoldLvTag";
inline constexpr const char* playTimeLvTag = "playTimeLvTag";
inline constexpr const char* mergeLvTag = "mergeLvTag";
}  // namespace QuestList

namespace EventTag {
inline constexpr const char* file = "EventTag";
inline constexpr const char* quillonDL_Tag = "quillonDL_Tag";
inline constexpr const char* FerrowDL_Tag = "FerrowDL_Tag";
inline constexpr const char* StartGift_Tag = "StartGift_Tag";
inline constexpr const char* NewYear2020_Tag = "NewYear2020_Tag";
}  // namespace EventTag

}  // namespace farm::savefiles

// The save keys of the model's books in the order of its enums (Quest, Upgrade, Buff, Lifetime,
// SoundSwitch), taken from the names above, so the model can write a counter by its index.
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
inline constexpr const char* kGameSystem = sf::GameSystem::file;
inline constexpr std::array<const char*, kBuffCount> kBuffTimeKeys = kGrantKeys;
inline constexpr std::array<const char*, kSoundSwitchCount> kSoundKeys{sf::GameSystem::SoundBGM,
                                                                       sf::GameSystem::SoundEFFECT};

inline constexpr const char* kEventTag = sf::EventTag::file;
inline constexpr std::array<const char*, kEventGiftCount> kEventKeys{
    sf::EventTag::quillonDL_Tag, sf::EventTag::FerrowDL_Tag, sf::EventTag::StartGift_Tag,
    sf::EventTag::NewYear2020_Tag};

// Every file the farm's books live in, in the order a reset deletes them.
inline constexpr std::array<const char*, 11> kBookFiles{
    kQuestList,   kSkillUpgradeLv,      kChickenUpgradeLv, kCost,    kEggCounts,
    kChickenSave, kChickenCreateCounts, kChickenRewardLv,  kLogData, kChickenData,
    kEventTag};

}  // namespace farm::savekeys

namespace farm {

// Every file and key above with its type, default and range.
const engine::SaveSchema& farmSaveSchema();

}  // namespace farm
