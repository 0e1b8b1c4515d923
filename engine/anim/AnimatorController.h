#pragma once
// A state machine description: parameters, states playing clips, and the transitions between
// them. Read from JSON (see docs/animation.md), shared read-only by every animator using it; each
// Animator keeps its own parameter values and current state.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    // The default, in the field of its type (triggers and bools use b).
    float f = 0;
    int i = 0;
    bool b = false;
};

enum class AnimConditionMode { Trigger, True, False, Equals, NotEquals, Greater, Less };

struct AnimCondition {
    int parameter = -1;
    AnimConditionMode mode = AnimConditionMode::Trigger;
    float f = 0;  // threshold of a float parameter
    int i = 0;    // threshold of an int parameter
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    // With an exit time the transition may only happen once the state's normalised time reaches
    // it: a non-looping state waits until then and holds; a looping one takes it only in the frame
    // that passes it, once per loop.
    bool hasExitTime = false;
    float exitTime = 1;
    // Only for transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimState {
    std::string name;
    AnimationClipPtr clip;  // may be null: the state then just waits
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    bool loop = false;
    std::vector<int> transitions;  // into AnimatorController::transitions, in file order
};

struct AnimatorController {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<int> anyStateTransitions;  // checked before the current state's own
    int defaultState = 0;

    int findState(std::string_view stateName) const;      // -1 when absent
    int findParameter(std::string_view paramName) const;  // -1 when absent

    // Loads a clip named by file path ("Anim/Clips/idle.clip.json"); null with the reason.
    using ClipLoader = std::function<AnimationClipPtr(const std::string& path, std::string* why)>;
    // Null, with the reason in *error, when the JSON is not a usable controller: besides bad
    // fields, unknown states or parameters and conditions that do not suit their parameter.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, std::string name,
                                                        const ClipLoader& loadClip = {},
                                                        std::string* error = nullptr);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
