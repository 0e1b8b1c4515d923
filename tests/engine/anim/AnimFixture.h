#pragma once
// Animator tests: exact frame steps, controllers written inline, a stand-in renderer whose
// properties are registered for curves, and a component that journals the events it receives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/anim/AnimEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace enginetest {

// Registered as "TestPaint": glow (float), tint (color), sprite (sprite), lit (bool).
class Paint : public engine::Component {
  public:
    float glow = 0;
    engine::Color tint;
    std::string sprite;
    bool lit = false;
    int spriteWrites = 0;

    static void registerBindings();
};

// Journals "<function>@<frame>" for plain operations and "<function>:<arg>@<frame>" for the
// string handlers.
class EventLog : public engine::Component, public engine::AnimEventReceiver {
  public:
    EventLog(Journal& journal, const std::vector<std::string>& plain,
             const std::vector<std::string>& withArg = {});
};

class AnimTest : public EngineTest {
  protected:
    // A binary fraction, so clip times add up exactly.
    static constexpr float kDt = 0.125f;

    AnimTest() { Paint::registerBindings(); }

    void frames(int n, float dt = kDt) { step(n, dt); }
    // Fails the test when the JSON is not a usable controller.
    engine::AnimatorControllerPtr controller(std::string_view json);
    engine::Animator* animate(engine::GameObject* go, std::string_view json) {
        return go->addComponent<engine::Animator>(controller(json));
    }
    int logLinesWith(std::string_view part) const;
};

}  // namespace enginetest
