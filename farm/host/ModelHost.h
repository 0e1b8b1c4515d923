#pragma once
// Holds the farm's model for the game scene: built on the engine's save store, random source,
// clock and log and on the shipped tables when the scene wakes, loaded at once, and gone with
// the scene, and runs the model's frame. The managers are faces over it; actors and screens hold
// a handle to it (ModelUser).
#include <memory>

#include "engine/core/Callbacks.h"
#include "farm/model/FarmModel.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class ModelHost : public toolkit::SingletonSetting<ModelHost> {
  public:
    // The scene builder places it first; never made on demand (a made one would hold a model
    // with default rules).
    static constexpr bool kCreateCheck = false;

    // Set by the scene before it wakes; the model starts with them.
    FarmRules rules;

    // Each frame, before the step: the parts that own field actors fill in their counts.
    engine::CallbackList<FieldCensus&> census;
    // Each frame, after the step: what the model asks of the scene (gifts to place, eggs to
    // collect, timers to show).
    engine::CallbackList<const FrameStep&> stepped;

    void AwakeAfter() override;
    // The one place the model advances each frame.
    void update() override;
    FarmModel& model() { return *model_; }
    const FarmModel& model() const { return *model_; }

  private:
    std::unique_ptr<FarmModel> model_;
};

// What a part of the game scene holds to reach the farm's model: a handle to the scene's host,
// taken the first time the part asks (the host stands first in the scene) and kept.
class ModelUser {
  protected:
    // The model; without a host in the scene the program stops with a message.
    FarmModel& model() const;
    // The model, or null while no host stands (teardown paths).
    FarmModel* modelOrNull() const;
    // The host itself (its frame lists), or null while none stands.
    ModelHost* hostOrNull() const;

  private:
    mutable engine::Ref<ModelHost> host_;
};

}  // namespace farm
