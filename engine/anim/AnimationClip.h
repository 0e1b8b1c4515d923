#pragma once
// An animation clip: curves that drive properties of the animator's object or of its children,
// and events that call operations on the animator's object at given times. Read from JSON (see
// docs/animation.md); shared read-only between every animator that plays it.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimBindings.h"
#include "engine/core/Math.h"

namespace engine {

// Linear blends towards the next key; Constant holds the key's value until the next key.
enum class AnimInterpolation { Linear, Constant };

// Properties the engine drives without a registered binding.
enum class AnimBuiltin {
    None,
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    Active,
};

struct AnimCurve {
    std::string path;       // child path from the animator's object; "" is the object itself
    std::string component;  // "Transform", "GameObject" or a registered type name
    std::string property;
    AnimValueType type = AnimValueType::Float;
    AnimBuiltin builtin = AnimBuiltin::None;

    // Keys in time order; one value list is filled, by type.
    std::vector<float> times;
    std::vector<AnimInterpolation> interpolation;  // of the segment starting at each key
    std::vector<float> floats;
    std::vector<Color> colors;
    std::vector<std::string> sprites;
    std::vector<bool> bools;
    // A float curve whose keys all hold the same value (bit for bit, not -0 nor infinite):
    // every sample is that value, so no key needs finding.
    bool constantFloat = false;

    // The key in force at time t: the last one at or before t (the first before it starts).
    std::size_t keyAt(float t) const;
    float sampleFloat(float t) const;
    Color sampleColor(float t) const;
    // The same, starting from the key found last time (hint, updated): a clip playing on finds
    // its key at the hint or the one after, without a search.
    std::size_t keyAt(float t, std::size_t& hint) const;
    float sampleFloat(float t, std::size_t& hint) const;
    Color sampleColor(float t, std::size_t& hint) const;
};

struct AnimEvent {
    float time = 0;
    std::string function;  // operation called on the animator's object
    std::string arg;       // passed to string-taking handlers (AnimEventReceiver); may be empty
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;  // in time order; equal times keep their file order

    // Null, with the reason in *error, when the JSON does not describe a clip.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string name,
                                                   std::string* error = nullptr);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
