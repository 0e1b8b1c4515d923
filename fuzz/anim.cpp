// The animator controllers and clips (assets/Anim): any file is a clip or controller the
// animators can play, or refused with a reason. The first byte picks which (even: a clip, odd:
// a controller); the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/anim/AnimatorController.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimValueType;

// The one clip a fuzzed controller finds at every path but those naming "missing".
engine::AnimationClipPtr someClip() {
    static const engine::AnimationClipPtr clip = AnimationClip::fromJson(
        nlohmann::json::parse(R"({"length": 1, "loop": true, "curves": [], "events": []})"),
        "some");
    return clip;
}

// What an animator does with a clip each frame: the value of every curve at a time.
void sampleAll(const AnimationClip& clip) {
    const float times[] = {-1.0f, 0.0f, clip.length * 0.5f, clip.length, clip.length + 1.0f};
    for (const engine::AnimCurve& c : clip.curves) {
        FUZZ_CHECK(!c.times.empty(), "a curve has keys");
        FUZZ_CHECK(c.interpolation.size() == c.times.size(), "a segment per key");
        for (float t : times) {
            if (!std::isfinite(t)) continue;
            FUZZ_CHECK(c.keyAt(t) < c.times.size(), "the key in force is a key");
            switch (c.type) {
                case AnimValueType::Float:
                    FUZZ_CHECK(c.floats.size() == c.times.size(), "a value per key");
                    (void)c.sampleFloat(t);
                    break;
                case AnimValueType::Color:
                    FUZZ_CHECK(c.colors.size() == c.times.size(), "a value per key");
                    (void)c.sampleColor(t);
                    break;
                default:
                    break;
            }
        }
    }
}

void checkController(const AnimatorController& c) {
    const int states = static_cast<int>(c.states.size());
    const int transitions = static_cast<int>(c.transitions.size());
    const int parameters = static_cast<int>(c.parameters.size());
    FUZZ_CHECK(states == 0 || (c.defaultState >= 0 && c.defaultState < states),
               "the default state is a state");
    for (const engine::AnimState& s : c.states)
        for (int t : s.transitions)
            FUZZ_CHECK(t >= 0 && t < transitions, "a state's transition is a transition");
    for (int t : c.anyStateTransitions)
        FUZZ_CHECK(t >= 0 && t < transitions, "an any-state transition is a transition");
    for (const engine::AnimTransition& t : c.transitions) {
        FUZZ_CHECK(t.to >= 0 && t.to < states, "a transition leads to a state");
        FUZZ_CHECK(t.from == engine::AnimTransition::kAnyState || (t.from >= 0 && t.from < states),
                   "a transition leaves a state");
        for (const engine::AnimCondition& k : t.conditions)
            FUZZ_CHECK(k.parameter >= 0 && k.parameter < parameters, "a condition's parameter");
    }
    for (const engine::AnimState& s : c.states) {
        (void)c.findState(s.name);
        if (s.clip) sampleAll(*s.clip);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool controller = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // As the cache reads a file: a parse error is a refusal, any other throw a fault.
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return 0;
    }
    std::string why;
    if (controller) {
        auto loadClip = [](const std::string& path, std::string* clipWhy) {
            if (path.find("missing") != std::string::npos) {
                if (clipWhy) *clipWhy = "clip file \"" + path + "\" not loaded";
                return engine::AnimationClipPtr{};
            }
            return someClip();
        };
        const auto made = AnimatorController::fromJson(j, "fuzz", loadClip, &why);
        FUZZ_CHECK(made || !why.empty(), "a refusal has a reason");
        if (made) checkController(*made);
    } else {
        const auto made = AnimationClip::fromJson(j, "fuzz", &why);
        FUZZ_CHECK(made || !why.empty(), "a refusal has a reason");
        if (made) sampleAll(*made);
    }
    return 0;
}
