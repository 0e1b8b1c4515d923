// One engine frame (Engine::step) over a farm-sized scene: about 2000 objects, each with a
// component that updates every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public engine::Component {
  public:
    void update() override {
        angle_ += engine::time().deltaTime * 90.0f;
        transform().setLocalRotation(angle_);
    }

  private:
    float angle_ = 0;
};

engine::EngineOptions benchOptions() {
    engine::EngineOptions o;
    o.saveDir = std::filesystem::temp_directory_path() / "eggfarm-bench-save";  // never written
    return o;
}

// Objects in groups under a few parents, as the chickens and eggs sit under their fields.
void populate(int objects) {
    constexpr int kGroups = 20;
    for (int g = 0; g < kGroups; ++g) {
        engine::GameObject* field = engine::GameObject::create("Field" + std::to_string(g));
        for (int i = 0; i < objects / kGroups; ++i)
            engine::GameObject::create("Egg", &field->transform())->addComponent<Spinner>();
    }
}

void BM_EngineStep(benchmark::State& state) {
    engine::Engine eng(benchOptions());
    const int objects = static_cast<int>(state.range(0));
    populate(objects);
    eng.step(1.0f / 60.0f);  // the first frame runs every start
    for (auto _ : state)
        eng.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_EngineStep)->Arg(2000);

// The same with one object made and one destroyed every frame, so the update order is rebuilt
// every frame too.
void BM_EngineStepWithChurn(benchmark::State& state) {
    engine::Engine eng(benchOptions());
    const int objects = static_cast<int>(state.range(0));
    populate(objects);
    engine::Transform& field =
        engine::Engine::current().scenes().activeScene()->roots()[0]->transform();
    eng.step(1.0f / 60.0f);
    for (auto _ : state) {
        engine::GameObject::destroy(&field.child(0)->gameObject());
        engine::GameObject::create("Egg", &field)->addComponent<Spinner>();
        eng.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_EngineStepWithChurn)->Arg(2000);

}  // namespace
