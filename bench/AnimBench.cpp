// Frame cost of the animation hook: many animated hens on the field, and many tweens at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// A waddle: squash and stretch, a sway, a step event on every beat.
constexpr const char* kWaddle = R"json({
  "parameters": [{"name": "Tap", "type": "trigger"}],
  "states": [{"name": "Walk", "clip": "walk"}, {"name": "Hop", "clip": "hop"}],
  "transitions": [
    {"from": "Walk", "to": "Hop", "conditions": [{"parameter": "Tap", "mode": "trigger"}]},
    {"from": "Hop", "to": "Walk", "hasExitTime": true}
  ],
  "clips": {
    "walk": {"length": 0.8, "loop": true, "curves": [
      {"path": "Body", "component": "Transform", "property": "localScale.x",
       "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 1.1}, {"time": 0.8, "value": 1}]},
      {"path": "Body", "component": "Transform", "property": "localScale.y",
       "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 0.9}, {"time": 0.8, "value": 1}]},
      {"path": "Body", "component": "Transform", "property": "localRotation",
       "keys": [{"time": 0, "value": -5}, {"time": 0.4, "value": 5}, {"time": 0.8, "value": -5}]}
    ], "events": [{"time": 0.4, "function": "Step"}]},
    "hop": {"length": 0.3, "curves": [
      {"path": "Body", "component": "Transform", "property": "localPosition.y",
       "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 0.3}, {"time": 0.3, "value": 0}]}
    ]}
  }
})json";

// GameObject::create and Tweens::get are given no engine, so each benchmark makes this one first
// and holds it until it returns.
std::unique_ptr<engine::Engine> makeEngine() {
    engine::EngineOptions options;
    options.saveDir = std::filesystem::temp_directory_path() / "eggfarm-animbench";
    return std::make_unique<engine::Engine>(options);
}

void BM_AnimatedHens(benchmark::State& state) {
    auto eng = makeEngine();
    // The JSON is parsed once, before timing, and every hen's animator is built from this one
    // controller.
    auto controller =
        engine::AnimatorController::fromJson(nlohmann::json::parse(kWaddle), "waddle");
    std::vector<engine::Animator*> hens;
    for (int i = 0; i < state.range(0); ++i) {
        auto* hen = engine::GameObject::create("Hen" + std::to_string(i));
        // The child must be called Body: the curves in kWaddle use that name as their path, so
        // without it they would have nothing to move.
        engine::GameObject::create("Body", &hen->transform());
        // Step is the function named by the walk clip's event at 0.4 s. The empty handler leaves
        // only the cost of raising the event in the figure.
        hen->addComponent<engine::Component>()->registerOperation("Step", [] {});
        hens.push_back(hen->addComponent<engine::Animator>(controller));
    }
    int frame = 0;
    for (auto _ : state) {
        // Twice per game second one hen gets the trigger that takes it from Walk to Hop. With 100
        // hens, frame 30 picks hen 30 and frame 120 picks hen 20.
        if (++frame % 30 == 0)
            hens[static_cast<std::size_t>(frame) % hens.size()]->setTrigger("Tap");
        eng->step(1.0f / 60.0f);
    }
    // Counts one item per hen per frame, so the reported rate can be compared across the three
    // herd sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedHens)->Arg(10)->Arg(100)->Arg(500);

void BM_Tweens(benchmark::State& state) {
    auto eng = makeEngine();
    auto& tweens = engine::Tweens::get();
    // The tween callbacks write into this vector through a reference, so it has to outlive the
    // last step.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    auto* row = engine::GameObject::create("Row");
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Odd indices tween a plain float through a callback, even ones scale the Y axis of the
        // one row; an argument of 10 gives five of each. The duration of 1e6 seconds is 60 million
        // steps of 1/60 s, so the number of running tweens does not fall while the loop is timed.
        if (i % 2)
            tweens.tween([&values, i](float v) { values[i] = v; }, 0, 1, 1e6f,
                         {.ease = engine::Ease::OutBack});
        else
            tweens.scaleAxisTo(row->transform(), engine::Axis::Y, 0, 1e6f,
                               {.ease = engine::Ease::InOutCubic});
    }
    for (auto _ : state)
        eng->step(1.0f / 60.0f);
    // Makes the floats count as used, so the compiler cannot drop the writes to them.
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
