#pragma once
// The pools the head-up display and the controller watch (eggs and chickens on the field), as a
// scene object: the farm's builder places one and hands it to the controller and the display,
// which keep it as a handle. Kept apart so the display code needs no actor headers.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace farm {

class HudPools : public engine::Component {
  public:
    // Active counts as the actors report them (Pool::ActiveCount).
    int eggCount() const;
    int chickenCount() const;
    // The pools' ActiveCountChange lists.
    engine::CallbackList<>& eggCountChange() const;
    engine::CallbackList<>& chickenCountChange() const;

    // The game scene's teardown: drops its pools. Pools never made are left unmade: making one
    // now would put its parent into a scene being torn down.
    static void resetAll();
};

}  // namespace farm
