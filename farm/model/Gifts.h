#pragma once
// Gifts that come to the field by themselves: a drone carrying gold, gems or eggs, and drop boxes
// with a chicken inside. Their waits live in memory only: a restart draws new ones, and neither
// a drone nor a box survives it.
#include <cstdint>

namespace farm {

// What a drone carries.
enum class DroneKind : std::int32_t { Gold = 0, Rare = 1, Egg = 2 };

// A drone's gift: plain, and after a watched video (ten times as much).
struct DroneGift {
    DroneKind kind = DroneKind::Gold;
    std::int32_t basic = 1;
    std::int32_t ad = 10;
};

// What a dropped box holds: a random chicken of level 1..basicLv, or for a rare box the choice
// of a chicken of rareLv after a video.
struct DropBoxContent {
    bool rare = false;
    int rareLv = 0;  // 0 for a basic box
    int basicLv = 1;
};

// The two waits: how long the current one is and how much of it has passed.
struct GiftTimers {
    float dropDelayTime = 0, dropDelayTemp = 0;
    float droneDelayTime = 0, droneDelayTemp = 0;
};

// What the gift timers ask for in one frame.
struct GiftsDue {
    bool dropBox = false;
    bool drone = false;
};

namespace gifts {

inline constexpr int kMaxBoxes = 5;  // no box falls while this many are out
inline constexpr int kAdTimes = 10;  // a video multiplies a drone's gift by this
inline constexpr float kRareBoxChance = 0.3f;
inline constexpr int kRareBoxLevelsUp = 2;  // a rare box's chicken stands this far above basicLv

// The highest level a box hatches at random, from the highest level reached:
// max(1, H - H/5 - 5).
constexpr int boxBasicLevel(int highLevel) {
    const int lv = highLevel - highLevel / 5 - 5;
    return lv < 1 ? 1 : lv;
}

}  // namespace gifts

}  // namespace farm
