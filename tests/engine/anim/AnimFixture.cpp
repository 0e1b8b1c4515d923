/*
 * Connects the animation tests to the engine. The Paint properties are registered as getter and
 * setter pairs, so clip curves can write them, and clip events come back through EventLog as
 * journal lines stamped with the frame. Controllers are parsed from inline JSON, and the engine's
 * log can be searched for warnings.
 */
#include "engine/anim/AnimFixture.h"

#include "engine/anim/AnimBindings.h"
#include "engine/core/Engine.h"

namespace enginetest {

using engine::AnimBindings;
using engine::Component;

// Runs from each AnimTest constructor, so one test process registers the same names repeatedly.
void Paint::registerBindings() {
    auto self = [](Component& c) -> Paint& { return static_cast<Paint&>(c); };
    AnimBindings::registerComponent(
        "TestPaint", [](engine::GameObject& go) -> Component* { return go.getComponent<Paint>(); });
    AnimBindings::registerFloat(
        "TestPaint", "glow", [=](Component& c) { return self(c).glow; },
        [=](Component& c, float v) { self(c).glow = v; });
    AnimBindings::registerColor(
        "TestPaint", "tint", [=](Component& c) { return self(c).tint; },
        [=](Component& c, engine::Color v) { self(c).tint = v; });
    AnimBindings::registerSprite(
        "TestPaint", "sprite", [=](Component& c) { return std::string_view(self(c).sprite); },
        [=](Component& c, const std::string& v) {
            // Counts each write, even of an equal name, so tests can tell a rewrite from a skipped
            // one.
            self(c).sprite = v;
            ++self(c).spriteWrites;
        });
    AnimBindings::registerBool(
        "TestPaint", "lit", [=](Component& c) { return self(c).lit; },
        [=](Component& c, bool v) { self(c).lit = v; });
}

EventLog::EventLog(Journal& journal, const std::vector<std::string>& plain,
                   const std::vector<std::string>& withArg) {
    // Reads the frame count when the event fires, not when the handler is registered.
    auto frame = [] { return "@" + std::to_string(engine::Engine::current().time().frameCount); };
    for (const auto& name : plain)
        registerOperation(name, [&journal, name, frame] { journal.add(name + frame()); });
    for (const auto& name : withArg)
        registerEventHandler(name, [&journal, name, frame](std::string_view arg) {
            journal.add(name + ":" + std::string(arg) + frame());
        });
}

engine::AnimatorControllerPtr AnimTest::controller(std::string_view json) {
    std::string error;
    auto c = engine::AnimatorController::fromJson(nlohmann::json::parse(json), "test", {}, &error);
    // Records a failure without stopping the test, so the caller still receives the null pointer.
    if (!c) ADD_FAILURE() << "controller not usable: " << error;
    return c;
}

int AnimTest::logLinesWith(std::string_view part) const {
    int n = 0;
    for (const auto& line : engine->log().lines())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace enginetest
