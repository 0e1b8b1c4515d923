#pragma once
// What one action of the farm changed, sent once the change is saved. Screens read the new
// values from the model; the set says which to read.
#include <cstdint>

#include "farm/model/FarmBooks.h"

namespace farm {

struct Changes {
    enum Bit : std::uint32_t {
        Gold = 1u << 0,
        Gems = 1u << 1,
        Eggs = 1u << 2,
        ChickenPrice = 1u << 3,
        Chickens = 1u << 4,  // chickens on the farm
        Made = 1u << 5,      // made counts (collection progress)
        Rewards = 1u << 6,   // collection reward levels
        Lifetime = 1u << 7,
        HighLevel = 1u << 8,
        Upgrades = 1u << 9,   // bought upgrade levels or buff grant levels
        FieldMax = 1u << 10,  // the egg or chicken field maximum
        EggPrice = 1u << 11,  // the price of one egg (waiting buyers were re-priced)
        Odds = 1u << 12,
        Quests = 1u << 13,
        Buyers = 1u << 14,    // the list of waiting buyers or their prices
        Buffs = 1u << 15,     // a timed buff started or ended
        Sound = 1u << 16,     // a sound switch
        Tutorial = 1u << 17,  // the tutorial was finished
        Events = 1u << 18,    // an event gift was taken
    };

    std::uint32_t what = 0;
    std::uint32_t quests = 0;  // one bit per Quest whose count changed
    int reachedLevel = 0;      // a chicken level reached for the first time, else 0

    bool has(Bit b) const { return (what & b) != 0; }
    bool hasQuest(Quest q) const { return (quests & (1u << static_cast<int>(q))) != 0; }
    bool empty() const { return what == 0 && quests == 0 && reachedLevel == 0; }
    Changes& operator|=(const Changes& o) {
        what |= o.what;
        quests |= o.quests;
        if (o.reachedLevel > reachedLevel) reachedLevel = o.reachedLevel;
        return *this;
    }
};

}  // namespace farm
