// One frame of the farm scene on a full field: the maxima of the top field upgrades (egg field
// level 9: 100 eggs, chicken field level 40: 45 chickens), every chicken wandering and laying,
// eggs lying on the field and flying into the basket. Headless (the engine's side: actors,
// physics, animators, the draw list) and with the offscreen software renderer drawing 540 x 960.
// Run (quote the medians):
//   ./build/bench/eggfarm_bench --benchmark_filter=Field --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "FullField.h"

namespace {

using bench::FullField;
using bench::kStep;
using bench::kSwipeEvery;
using EggPool = bench::EggPool;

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
