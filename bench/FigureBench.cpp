// The figures the game is held to, each next to its goal (the counter goal_* in the same unit).
// `make bench-report` runs them all and prints the table; docs/performance.md lists them.
//   ./build/bench/eggfarm_bench --benchmark_filter=Figure_ --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
// Figure_Window_* open a real window and need $DISPLAY (scripts/bench-window runs them under
// Xvfb, once per renderer through SDL_RENDER_DRIVER); without one they are skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FullField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/save/SaveStore.h"

namespace {

using bench::FullField;
using bench::kStep;
using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(ru.ru_utime) + s(ru.ru_stime);
}

// Resident memory of this process in MB: its peak (VmHWM) or now (VmRSS).
double residentMegabytes(const std::string& which = "VmHWM:") {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == which) {
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

bool filled(benchmark::State& state, const FullField& f) {
    if (f.chickens == 45 && f.eggs >= f.maxEggs) return true;
    state.SkipWithError("the field did not fill");
    return false;
}

// How the bodies of the field rest: resting now, and over the run, how often one came to rest
// and what woke them.
struct RestCounter {
    FullField& f;
    engine::PhysicsWorld::RestCounts from = world().restCounts();
    engine::PhysicsWorld& world() const { return f.eng->service<engine::PhysicsWorld>(); }
    void report(benchmark::State& state) const {
        const auto& n = world().restCounts();
        const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["resting"] = world().restingCount();
        state.counters["rested_per_frame"] = double(n.rested - from.rested) / frames;
        state.counters["woke_by_touch_per_frame"] =
            double(n.wokeByTouch - from.wokeByTouch) / frames;
        state.counters["woke_by_code_per_frame"] = double(n.wokeByCode - from.wokeByCode) / frames;
    }
};

// The full field with every chicken standing (the fill's fast-laying buff still on).
void Figure_HeadlessFrame_FullField(benchmark::State& state) {
    FullField f(false);
    if (!filled(state, f)) return;
    const RestCounter rest{f};
    for (auto _ : state)
        f.eng->step(kStep);
    state.counters["goal_us"] = 20;
    rest.report(state);
}

// The full field as it plays: chickens idle and wander, a few walking at any time.
void Figure_HeadlessFrame_FullFieldWalking(benchmark::State& state) {
    FullField f(false);
    if (!filled(state, f)) return;
    f.walk();
    double walking = 0;
    long long frames = 0;
    const RestCounter rest{f};
    for (auto _ : state) {
        f.eng->step(kStep);
        ++frames;
        if (frames % 16 == 0) walking += FullField::walking();
    }
    state.counters["walking"] = frames >= 16 ? walking / double(frames / 16) : 0;
    state.counters["goal_us"] = 35;
    rest.report(state);
}

// The full field with an egg swiped every fourth frame (15 a second) while the chickens lay the
// replacements under the fast-laying buff: eggs laid, rolling, flying into the basket.
void Figure_HeadlessFrame_Churn(benchmark::State& state) {
    FullField f(false);
    if (!filled(state, f)) return;
    long long frame = 0;
    for (; frame < 120; ++frame) {  // into the steady state
        if (frame % bench::kSwipeEvery == 0) f.sendOneEgg();
        f.eng->step(kStep);
    }
    const RestCounter rest{f};
    for (auto _ : state) {
        if (++frame % bench::kSwipeEvery == 0) f.sendOneEgg();
        f.eng->step(kStep);
    }
    state.counters["eggs"] = FullField::countEggs();
    state.counters["goal_us"] = 50;
    rest.report(state);
}

void Figure_HeadlessFrame_Empty(benchmark::State& state) {
    FullField f(false, false);
    f.eng->stepFrames(60, kStep);
    for (auto _ : state)
        f.eng->step(kStep);
    state.counters["goal_us"] = 10;
}

// One game hour on the full field, as `eggfarm --headless --frames 216000` plays it.
void Figure_GameHour_FullField(benchmark::State& state) {
    FullField f(false);
    if (!filled(state, f)) return;
    f.walk();
    const RestCounter rest{f};
    for (auto _ : state)
        f.eng->stepFrames(216000, kStep);
    state.counters["goal_s"] = 6;
    rest.report(state);
}

// The full field in a 540 x 960 window, paced as the game paces it: frames a second, CPU time
// a frame (every thread of the process, the renderer's included) and peak memory.
void Figure_Window_FullField(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no $DISPLAY");
        return;
    }
    FullField f(true, true, true);
    if (!f.backend || !f.backend->ok()) {
        state.SkipWithError("no window");
        return;
    }
    if (!filled(state, f)) return;
    constexpr long long kFrames = 300;
    double fps = 0, cpuMs = 0;
    const std::int64_t partial0 = f.backend->framesPartial(), skipped0 = f.backend->framesSkipped();
    for (auto _ : state) {
        engine::sdl::LoopOptions lo;
        lo.frames = kFrames;
        lo.quitAtEnd = false;
        const double cpu0 = cpuSeconds();
        const auto t0 = Clock::now();
        engine::sdl::runLoop(*f.eng, *f.backend, lo);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        fps = kFrames / wall;
        cpuMs = (cpuSeconds() - cpu0) * 1000 / kFrames;
    }
    state.counters["fps"] = fps;
    state.counters["goal_fps"] = 60;
    // Frames drawn only where they changed, and frames with nothing to draw.
    state.counters["partial_frames"] = double(f.backend->framesPartial() - partial0);
    state.counters["skipped_frames"] = double(f.backend->framesSkipped() - skipped0);
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.counters["goal_cpu_ms_per_frame"] = 1000.0 / 60;  // one core
    state.counters["peak_mb"] = residentMegabytes();
    state.counters["resident_mb"] = residentMegabytes("VmRSS:");
    state.counters["goal_peak_mb"] = f.backend->softwareRenderer() ? 60 : 100;
    state.counters["renderer"] = f.backend->softwareRenderer() ? 0 : 1;  // 0 software, 1 GL
    const auto cache = f.backend->cacheStats();
    state.counters["sprite_texture_mb"] = double(cache.spriteBytes) / (1 << 20);
    state.counters["text_texture_mb"] = double(cache.textBytes) / (1 << 20);
}

// The tail of single save writes: every write timed on its own.
void Figure_SaveWriteTail(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("eggfarm-save-tail-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<double> us;
    {
        engine::SaveStore store(dir);
        store.setInt("Bench", "coins", 0);
        int value = 0;
        for (auto _ : state) {
            us.clear();
            for (int i = 0; i < 20000; ++i) {
                const auto t0 = Clock::now();
                store.setInt("Bench", i % 2 ? "coins" : "eggs", ++value);
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, std::size_t(q * us.size()))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = us.back();
    // Writes over a millisecond: with SQLite's WAL these are the checkpoints that fold the log
    // back into the file inside a write (by default every 1000 pages of log).
    state.counters["writes_over_1ms"] =
        double(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0));
    state.counters["goal_p999_us"] = 1000;
}

BENCHMARK(Figure_HeadlessFrame_FullField)->Unit(benchmark::kMicrosecond);
BENCHMARK(Figure_HeadlessFrame_FullFieldWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(Figure_HeadlessFrame_Churn)->Unit(benchmark::kMicrosecond);
BENCHMARK(Figure_HeadlessFrame_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(Figure_GameHour_FullField)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);
BENCHMARK(Figure_Window_FullField)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(Figure_SaveWriteTail)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace
