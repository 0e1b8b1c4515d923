#pragma once
// A pooled effect item or marker: an optional per-frame callback, an optional callback when it
// switches itself off, and an optional switch-off after a delay at every activation.
//
// A pending timed switch-off is a routine on the item, so it is cancelled when the item is
// switched off by any path; an item taken again starts with no stale timer.
#include <functional>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace toolkit {

class PoolChild : public engine::Component {
  public:
    bool isAutoDisable = false;  // switch off autoDisableTime seconds after each activation
    float autoDisableTime = 0;
    engine::CallbackList<> disableCall;         // before the item switches itself off
    engine::CallbackList<> updateCall;          // every frame while active
    engine::Ref<engine::Transform> targetTran;  // what the item follows or marks, if anything

    // Runs disableCall, then switches the item off.
    void disable();
    // disable() after time seconds (scaled), or now when time <= 0. Each call schedules its own.
    void disableTimeCall(float time);

    void onEnable() override;
    void update() override;

  private:
    engine::Routine disableAfter(float time);
};

namespace detail {
// A pool's shared template: a "BasePoolChild" object with a PoolChild at the scene's root, made
// again once the scene that held it is gone. Copies take its settings and active flag.
class PoolChildTemplate {
  public:
    const engine::Prefab& get();

  private:
    engine::Ref<PoolChild> base_;
    engine::Prefab prefab_;
};
}  // namespace detail

}  // namespace toolkit
