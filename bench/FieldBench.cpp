// One frame of the farm scene on a full field: the maxima of the top field upgrades (egg field
// level 9: 100 eggs, chicken field level 40: 45 chickens), every chicken wandering and laying,
// eggs lying on the field and flying into the basket. Headless (the engine's side: actors,
// physics, animators, the draw list) and with the offscreen software renderer drawing 540 x 960.
// Run (quote the medians):
//   ./build/bench/eggfarm_bench --benchmark_filter=Field --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/FarmScene.h"
#include "data/Tables.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/GameManager.h"
#include "farm/egg/Egg.h"
#include "farm/skills/SkillManager.h"
#include "toolkit/pool/PoolingSystem.h"

namespace {

using ChickenPool = toolkit::PoolingSystemSingle<farm::Merge_Chicken>;
using EggPool = toolkit::PoolingSystemSingle<farm::Egg>;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kEggFieldLv = 9;       // 10 + 9 x 10 = 100 eggs
constexpr int kChickenFieldLv = 40;  // 5 + 40 = 45 chickens
constexpr int kKinds = 9;            // five chickens each of the first nine kinds
constexpr int kSwipeEvery = 4;       // frames per swiped egg: about what the hens lay

struct FullField {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    int chickens = 0, eggs = 0, maxEggs = 0;

    explicit FullField(bool draw) {
        dir = std::filesystem::temp_directory_path() / "eggfarm-field-bench";
        std::filesystem::remove_all(dir);
        engine::EngineOptions o;
        o.saveDir = dir;
        o.seed = 11;
        o.now = engine::DateTime::fromCivil(2026, 12, 22, 10, 0, 0);
        eng = std::make_unique<engine::Engine>(o);
        engine::Sprite::setAssetDir(data::assetDir());
        // A long-played save: both fields at their top level and a full farm of chickens.
        engine::SaveStore& s = eng->saves();
        s.setInt(farm::SkillManager::skillUpgradeLvTag, farm::SkillManager::maxEggFieldLvPassiveTag,
                 kEggFieldLv);
        s.setInt(farm::SkillManager::skillUpgradeLvTag,
                 farm::SkillManager::maxChickenFieldLvPassiveTag, kChickenFieldLv);
        for (int k = 1; k <= kKinds; ++k)
            s.setInt("ChickenSave", "Chicken0" + std::to_string(k), 45 / kKinds);
        eng->service<engine::Input>();
        eng->service<engine::RenderService>();
        if (draw) {
            engine::sdl::BackendOptions bo;
            bo.offscreen = true;
            backend = std::make_unique<engine::sdl::SdlBackend>(*eng, bo);
        }
        eng->scenes().registerScene(1, "Game", app::buildFarmScene);
        eng->scenes().loadSceneNow(1);
        // Fast laying fills the field in a few seconds and keeps it topped up.
        if (farm::GameManager* gm = farm::GameManager::Existing()) gm->isOnOutEggChickenBuff = true;
        if (farm::SkillManager* sk = farm::SkillManager::Existing())
            maxEggs = sk->MaxEggFieldCount();
        for (int i = 0; i < 60 * 60 && countEggs() < maxEggs; ++i)
            eng->step(kStep);
        eng->stepFrames(30, kStep);  // the last eggs roll to rest
        chickens = ChickenPool::Instance()->getActiveCount();
        eggs = countEggs();
    }
    ~FullField() {
        eng->quit();
        backend.reset();
        eng.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static int countEggs() { return EggPool::Instance()->getActiveCount(); }

    // Swipes one lying egg into the basket; the chickens lay its replacement.
    void sendOneEgg() {
        for (farm::Egg* e : EggPool::Instance()->getActiveList())
            if (!e->IsPutining()) {
                e->putInBasket();
                return;
            }
    }
    int flying() const {
        int n = 0;
        for (farm::Egg* e : EggPool::Instance()->getActiveList())
            n += e->IsPutining() ? 1 : 0;
        return n;
    }
};

void report(benchmark::State& state, FullField& f, double flyingSum, double eggSum) {
    const double frames = double(state.iterations());
    state.counters["chickens"] = f.chickens;
    state.counters["egg_max"] = f.maxEggs;
    state.counters["eggs"] = frames > 0 ? eggSum / frames : 0;
    state.counters["flying"] = frames > 0 ? flyingSum / frames : 0;
}

// Every chicken wanders; the field holds its 100 eggs, so laying waits on the egg lock.
void runFull(benchmark::State& state, bool draw) {
    FullField f(draw);
    if (f.chickens != 45 || f.eggs < f.maxEggs) {
        state.SkipWithError("the field did not fill");
        return;
    }
    double eggs = 0;
    for (auto _ : state) {
        f.eng->step(kStep);
        eggs += FullField::countEggs();  // a walk over the pool: noise next to a frame
    }
    report(state, f, 0, eggs);
}

// The same field with an egg swiped every fourth frame (15 a second): eggs fly into the basket
// (each one a ledger and a quest write) while the chickens lay replacements.
void runChurn(benchmark::State& state, bool draw) {
    FullField f(draw);
    if (f.chickens != 45 || f.eggs < f.maxEggs) {
        state.SkipWithError("the field did not fill");
        return;
    }
    for (int i = 0; i < 120; ++i) {  // into the steady state
        if (i % kSwipeEvery == 0) f.sendOneEgg();
        f.eng->step(kStep);
    }
    double flying = 0, eggs = 0;
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % kSwipeEvery == 0) f.sendOneEgg();
        f.eng->step(kStep);
        flying += f.flying();
        eggs += FullField::countEggs();
    }
    report(state, f, flying, eggs);
}

void Field_Full_Headless(benchmark::State& state) {
    runFull(state, false);
}
void Field_Full_Drawn(benchmark::State& state) {
    runFull(state, true);
}
void Field_Churn_Headless(benchmark::State& state) {
    runChurn(state, false);
}
void Field_Churn_Drawn(benchmark::State& state) {
    runChurn(state, true);
}

BENCHMARK(Field_Full_Headless)->Unit(benchmark::kMicrosecond);
BENCHMARK(Field_Churn_Headless)->Unit(benchmark::kMicrosecond);
BENCHMARK(Field_Full_Drawn)->Unit(benchmark::kMillisecond);
BENCHMARK(Field_Churn_Drawn)->Unit(benchmark::kMillisecond);

}  // namespace
