#pragma once
// Holds the farm's model for the game scene: built on the engine's save store, random source,
// clock and log and on the shipped tables when the scene wakes, loaded at once, and gone with
// the scene, and runs the model's frame. The managers are faces over it; actors and screens hold
// a handle to it (ModelUser), handed by the scene builders.
#include <memory>

#include "engine/core/Callbacks.h"
#include "farm/model/FarmModel.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class Scene;
}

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
// handed once by the scene builder (handModel) before the scene wakes. The field's actors, made at
// run time, hold theirs in their kit instead (FieldKit::books) and answer it through handle().
class ModelUser {
  public:
    virtual ~ModelUser() = default;
    // The builder's hand-over.
    void useModel(ModelHost* host) { host_ = host; }
    // The host this part reaches (null: none handed, or it is gone).
    ModelHost* modelHost() const { return handle().get(); }

  protected:
    // The model; with no host handed the program stops with a message naming the part.
    FarmModel& model() const;
    // The model, or null while no host stands (teardown paths).
    FarmModel* modelOrNull() const;
    // The host itself (its frame lists), or null while none stands.
    ModelHost* hostOrNull() const;
    // Where the handle lives: the part's own, unless it keeps it elsewhere (an actor's kit).
    virtual const engine::Ref<ModelHost>& handle() const { return host_; }

  private:
    engine::Ref<ModelHost> host_;
};

// Hands the host to every part of the scene that reaches the model, inactive ones too; the
// builders call it once they have placed their parts.
void handModel(engine::Scene& scene, ModelHost& host);

}  // namespace farm
