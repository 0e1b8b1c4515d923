// What one save write and one save read cost. Each write is a committed SQLite transaction.
// Run (five repetitions each; the median is the figure to quote):
//   ./build/bench/eggfarm_bench --benchmark_filter=SaveStore
// The save folder is made under the temp folder ($TMPDIR), so that is the disk measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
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
