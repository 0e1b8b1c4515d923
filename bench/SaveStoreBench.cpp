// What one save write and one save read cost. Each write is a committed SQLite transaction.
// Run (five repetitions each; the median is the figure to quote):
//   ./build/bench/eggfarm_bench --benchmark_filter=SaveStore
// The save folder is made under the temp folder ($TMPDIR), so that is the disk measured.
//
// The *_Tail benchmarks time every call on its own and report p50, p99.9 and the slowest call
// (microseconds) over a long run: a write must not hold up a frame, not even now and then. The
// plain ones write without a pause, which leaves the background checkpoint no quiet moment: the
// writer folds the log in itself every 16000 pages, which is their max.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchFolder {
    fs::path path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "savebench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void SaveStore_SetInt_SameKey(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    store.setInt("Bench", "coins", 0);  // the file is open and the row exists before timing
    int value = 0;
    for (auto _ : state)
        store.setInt("Bench", "coins", ++value);
}

void SaveStore_SetInt_RotatingKeys(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    std::vector<std::string> keys;
    for (int i = 0; i < 256; ++i) {
        keys.push_back("coop" + std::to_string(i) + ".eggs");
        store.setInt("Bench", keys.back(), 0);
    }
    std::size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        store.setInt("Bench", keys[next], ++value);
        next = (next + 1) % keys.size();
    }
}

void SaveStore_GetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    store.setInt("Bench", "coins", 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("Bench", "coins", 0));
}

// One call's time in microseconds, kept for the percentiles.
class CallTimes {
  public:
    explicit CallTimes(std::size_t expected) { us_.reserve(expected); }
    template <class F>
    void time(F&& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        us_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    void report(benchmark::State& state) {
        if (us_.empty()) return;
        std::sort(us_.begin(), us_.end());
        state.counters["p50_us"] = us_[us_.size() / 2];
        state.counters["p999_us"] = us_[us_.size() * 999 / 1000];
        state.counters["max_us"] = us_.back();
    }

  private:
    std::vector<double> us_;
};

// The play-time counter, written every second of a long session.
void SaveStore_SetInt_Tail(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    store.setInt("QuestList", "playTimeCountTag", 0);
    CallTimes times(static_cast<std::size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state)
        times.time([&] { store.setInt("QuestList", "playTimeCountTag", ++value); });
    times.report(state);
}

// The same in play's rhythm: bursts of writes with pauses between them, in which the log is
// folded into the database in the background (every fifth pause or so).
void SaveStore_SetInt_SessionTail(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    store.setInt("QuestList", "playTimeCountTag", 0);
    CallTimes times(static_cast<std::size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        if (value % 200 == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            state.ResumeTiming();
        }
        times.time([&] { store.setInt("QuestList", "playTimeCountTag", ++value); });
    }
    times.report(state);
}

// A chicken purchase as one commit: seven keys in five files.
void SaveStore_Transaction7_Tail(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path / "save");
    CallTimes times(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        ++n;
        times.time([&] {
            engine::SaveStore::Transaction t = store.transaction();
            store.setLong("Cost", "CostGold", 1'000'000 - n);
            store.setLong("Cost", "ChickenCreateCost", 100 + n);
            store.setInt("ChickenSave", "Chicken01", n % 50);
            store.setInt("ChickenCreateCounts", "Chicken01", n);
            store.setInt("LogData", "AddChickenBtnTag", n);
            store.setInt("QuestList", "chickenBuyCountTag", n);
            store.setLong("QuestList", "useGoldCountTag", n);
            t.commit();
        });
    }
    times.report(state);
}

BENCHMARK(SaveStore_SetInt_Tail)->Iterations(50'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStore_SetInt_SessionTail)->Iterations(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStore_Transaction7_Tail)->Iterations(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStore_SetInt_SameKey)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStore_SetInt_RotatingKeys)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStore_GetInt)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
