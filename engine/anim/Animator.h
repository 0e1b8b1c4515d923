#pragma once
// Plays an AnimatorController on its object. Every frame, after lateUpdate, the animation hook
// moves the current state's clip on by the frame's time, writes its curves, fires the events it
// passed and then takes at most one transition.
//
// Timing: a state shows its pose at its start time in the frame it is entered (by a transition,
// play(), the first frame, or after re-activation); its clock runs from the next frame.
// Transitions are instant (no blending); properties the new state does not drive keep their value.
//
// Deactivating the object sends the state machine back to the default state; parameter values
// are kept. Disabling the component only freezes it.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AnimatorSystem;
class GameObject;

class Animator : public Component {
  public:
    enum class UpdateMode { Scaled, Unscaled };

    Animator() = default;
    // Loads through the AnimatorControllers cache; a missing or bad file leaves it doing nothing.
    explicit Animator(std::string_view controllerPath);
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;

    // Starts over: parameters at their defaults, the default state pending.
    void setController(std::string_view path);
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Parameters. A name the controller lacks (or of another type) logs a warning; reads give
    // the zero value. Without a controller they do nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Switches to the state now, at the given normalised time, without a transition.
    void play(std::string_view stateName, float normalizedTime = 0);
    // "" without a controller.
    const std::string& currentStateName() const;
    // Time in the current state over its clip's length; counts on across loops (2.5 is halfway
    // through the third). A state without a clip or length reads 1 once it has run.
    double normalizedTime() const;

    // Multiplies every state's speed. Negative speeds count as 0 (no reverse play).
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode m) { updateMode_ = m; }

    // Moves the state machine on by dt seconds of its clock. The animation hook calls it every
    // frame; tools may drive an animator by hand.
    void advance(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AnimatorSystem;

    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // A curve of the current clip resolved on the object tree; re-resolved once its target goes.
    struct Binding {
        Ref<GameObject> target;  // unused for curves on the animator's own object
        Ref<Component> component;
        const AnimProperty* property = nullptr;
        std::size_t key = 0;    // the curve's key found last frame, where the search starts
        bool unusable = false;  // no such property: warned once, skipped for this state
    };

    const AnimState* state() const;
    double clipLength() const;
    bool looping() const;
    float effectiveSpeed() const;
    ParamValue* param(std::string_view name, AnimParamType type, const char* what);
    const ParamValue* param(std::string_view name, AnimParamType type, const char* what) const;
    void warn(const std::string& text) const;

    void resetToDefault();
    void enterCurrent();
    void applyPose();
    GameObject* resolve(Binding& b, const AnimCurve& curve);
    void write(GameObject& go, Binding& b, const AnimCurve& curve, float t);
    void fireEvents(double from, double to, bool includeFrom);
    bool exitReached(float exitTime, double from, double to) const;
    bool conditionsHold(const AnimTransition& t) const;
    int pickTransition(double from, double to) const;
    void take(int transition);
    void noteInactive();

    AnimatorControllerPtr controller_;
    std::vector<ParamValue> params_;
    int state_ = 0;
    double elapsed_ = 0;        // seconds of clip time in the current state, across loops
    bool pendingEntry_ = true;  // the state's start pose and events are still to come
    // Bumped whenever the state changes, so work started for the old one stops.
    std::uint64_t generation_ = 0;
    std::vector<Binding> bindings_;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Scaled;
    bool resetWhileInactive_ = false;
    // Bumped whenever a parameter may have changed (or the controller with them).
    std::uint64_t paramsVersion_ = 0;
    // The parameters and state at which no transition without an exit time could be taken:
    // while both stay so, none can, and only those with an exit time are looked at.
    mutable std::uint64_t quietParams_ = ~std::uint64_t{0};
    mutable int quietState_ = -1;
    mutable std::vector<int> quietTimed_;  // then these are the ones left to look at, in order
    // While advance() runs, a controller replaced by an event or a curve's write stays here:
    // the state and clip being played belong to it.
    bool advancing_ = false;
    std::vector<AnimatorControllerPtr> retired_;
    AnimatorSystem* system_ = nullptr;
    mutable std::set<std::string, std::less<>> warned_;  // each warning once per animator
};

}  // namespace engine
