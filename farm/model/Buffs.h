#pragma once
// The three timed boosts while they run: whether each runs and how long it has left. Memory only;
// the seconds left are stamped into the controller's GameSystem file when a boost starts, every
// few seconds while it runs, when the app loses focus or quits, and when it ends, and a start-up
// resumes them from there.
#include <array>

#include "farm/model/FarmBooks.h"

namespace farm {

namespace buffs {

// The gem reward can be taken again this many seconds after it was taken.
inline constexpr float kRareRewardCooldown = 300;
// A running buff's seconds left are saved again each time this many have passed, so a kill gives
// back at most this much of it, without a write every frame.
inline constexpr float kStampEverySeconds = 5;
// A buff resumed from a save never runs longer than a day, whatever the file says.
inline constexpr float kMaxResumeSeconds = 86400;
// The collect timers grow by the frame time times the chickens on the field times these; an egg
// goes into the basket each time one passes 1.
inline constexpr float kAutoCollectRate = 0.35f;
inline constexpr float kFastLayingCollectRate = 0.55f;

}  // namespace buffs

struct BuffClock {
    std::array<bool, kBuffCount> running{};
    // Seconds left; for the gem reward, of its cool-down.
    std::array<float, kBuffCount> left{};
    // The auto-collect and fast-laying collect timers.
    std::array<float, 2> collect{};
    // The seconds left as last saved, for the two buffs that count down by play time.
    std::array<float, kBuffCount> saved{};
};

// What one frame of the boosts asks of the field.
struct BuffStep {
    int eggsToCollect = 0;                 // eggs to put into the basket now (both buffs)
    std::array<bool, kBuffCount> ended{};  // boosts that ran out in this frame
};

}  // namespace farm
