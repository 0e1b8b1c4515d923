#pragma once
// Everything the farm owns, as plain values: the state of the books between two actions.
// FarmModel holds one of these and saves what an action changed in it; nothing else writes it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/DateTime.h"

namespace farm {

// The eight daily quests, in the order of their save keys.
enum class Quest {
    ChickenBuy,
    AutoEggBuff,
    SunpungtimeBuff,
    EggInput,
    BuyerSale,
    UseGold,
    PlayTime,
    Merge
};
inline constexpr int kQuestCount = 8;
// Reward tiers per quest.
inline constexpr int kQuestTiers = 3;

// The five bought upgrades.
enum class Upgrade { OutEggSpeed, EggCostUp, EggAmountUp, MaxEggField, MaxChickenField };
inline constexpr int kUpgradeCount = 5;

// The three timed buffs; each carries a grant level (how often it was granted).
enum class Buff { AutoEggInput, OutEggSpeedDouble, RareReward };
inline constexpr int kBuffCount = 3;

// The two sound switches of the options menu.
enum class SoundSwitch { Music, Effects };
inline constexpr int kSoundSwitchCount = 2;

// The event menu's one-time gifts.
enum class EventGift { QuillonDL, FerrowDL, StartGift, NewYear2020 };
inline constexpr int kEventGiftCount = 4;

// Counters kept for the farm's history; only counted and saved, never shown.
enum class Lifetime {
    AddChickenBtn,
    BasicBoxOpen,
    RareBoxOpen,
    DroneGold,
    DroneEgg,
    DroneRare,
    BuyerSale,
    BuyerVipSale,
    SunpungBuff,
    RareReward,
    Merge,
};
inline constexpr int kLifetimeCount = 11;

// One chicken kind of the chicken table.
struct KindBooks {
    int onFarm = 0;      // chickens of this kind on the farm
    bool saved = false;  // the kind has an entry in the chicken save (even one of 0)
    int made = 0;        // ever made, by purchase, box or merge
    int rewardLv = 1;    // collection reward level: claimable at made >= 100 x level
    int oddsLv = 0;      // odds level bought in the shop (kinds after the first)
    bool operator==(const KindBooks&) const = default;
};

struct QuestBooks {
    engine::DateTime day;  // when the quests were last wiped
    std::array<std::int64_t, kQuestCount> count{};
    std::array<int, kQuestCount> tier{};  // tiers claimed today, 0..3
    bool operator==(const QuestBooks&) const = default;
};

struct FarmBooks {
    std::int64_t gold = 0;
    std::int64_t gems = 0;
    std::int64_t chickenPrice = 0;
    std::int32_t eggs = 0;
    std::vector<KindBooks> kinds;  // in chicken-table order
    std::vector<int> owned;        // kinds owned, by index, in the order first owned
    int highLevel = 1;             // highest chicken level ever reached
    std::array<int, kLifetimeCount> lifetime{};
    std::array<int, kUpgradeCount> upgradeLv{};
    std::array<int, kBuffCount> grantLv{};
    QuestBooks quests;
    std::array<bool, kSoundSwitchCount> muted{};     // true: that sound is switched off
    std::array<bool, kEventGiftCount> eventTaken{};  // the gift was taken (EventTag file)
    bool tutorialPending = true;  // the tutorial still has to be played (GameSystem "Tutorial")
};

}  // namespace farm
