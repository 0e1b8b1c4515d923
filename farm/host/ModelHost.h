#pragma once
// Holds the farm's model for the game scene: built on the engine's save store, random source,
// clock and log and on the shipped tables when the scene wakes, loaded at once, and gone with
// the scene. The managers are faces over it; actors and screens reach it through farm::model().
#include <memory>

#include "engine/core/Callbacks.h"
#include "farm/model/FarmModel.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class ModelHost : public toolkit::SingletonSetting<ModelHost> {
  public:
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

  private:
    std::unique_ptr<FarmModel> model_;
};

// The game scene's model; made with its host on first use.
FarmModel& model();
// The model while a host stands, else null (teardown paths).
FarmModel* existingModel();

}  // namespace farm
