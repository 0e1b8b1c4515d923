#pragma once
// The pools the head-up display and the buy button watch (eggs and chickens on the field), and
// the teardown that leaves the next game scene with fresh ones. Kept apart so the display code
// needs no actor headers.
#include "engine/core/Callbacks.h"

namespace farm {

struct HudPools {
    // Active counts as the actors report them (Pool::ActiveCount).
    static int eggCount();
    static int chickenCount();
    // The pools' ActiveCountChange lists.
    static engine::CallbackList<>& eggCountChange();
    static engine::CallbackList<>& chickenCountChange();
    // Drops the game scene's pools and the chickens' shared selection callbacks. Pools never
    // made are left unmade: making one now would put its parent into a scene being torn down.
    static void resetAll();
};

}  // namespace farm
