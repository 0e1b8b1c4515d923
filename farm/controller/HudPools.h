#pragma once
// The pools the head-up display and the controller watch (eggs and chickens on the field), as a
// scene object: the farm's builder places one, hands it the field's pools and hands it to the
// controller and the display, which keep it as a handle. Kept apart so the display code needs no
// actor headers.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "farm/field/FieldKit.h"

namespace farm {

class HudPools : public engine::Component {
  public:
    // Set by the scene builder.
    FieldPools field;

    // Active counts as the actors report them (Pool::ActiveCount); 0 without the pool.
    int eggCount() const;
    int chickenCount() const;
    // The pools' ActiveCountChange lists (without the pool, one that never fires).
    engine::CallbackList<>& eggCountChange() const;
    engine::CallbackList<>& chickenCountChange() const;

  private:
    mutable engine::CallbackList<> unwired_;
};

// The game scene's teardown: drops the field's egg, chicken and box pools (their handles read
// empty from then on, so nothing makes a new one in the scene going away).
void dropFieldPools(const FieldPools& pools);

}  // namespace farm
