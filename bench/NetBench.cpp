// One engine frame while downloads run: a frame moves every download on without waiting, so it
// costs about the same whether the server is silent, slow or pours out more than the size limit.
// "p999_us" is the frame that 99.9 % of frames are shorter than; "max_us" the longest single frame
// of the run (on a shared machine, often a frame the scheduler held up), "max_at" its index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/Downloads.h"
#include "support/LocalHttpServer.h"

namespace {

using testsupport::HttpAnswer;
using testsupport::HttpRequest;

HttpAnswer route(const HttpRequest& req) {
    if (req.path == "/silent") return HttpAnswer::silent();
    if (req.path == "/huge") return HttpAnswer::stream(100u * 1024 * 1024, false);
    return HttpAnswer::reply(200, "1.0.0,1.0.1\n");
}

// range(0): 0 silent servers, 1 a small document, 2 a 100 MB answer cut at 256 KB; range(1)
// downloads at once, each started again as soon as it ends.
void BM_FrameWithDownloads(benchmark::State& state) {
    testsupport::LocalHttpServer server(route);
    engine::EngineOptions o;
    o.saveDir = std::filesystem::temp_directory_path() / "eggfarm-bench-save";  // never written
    engine::Engine eng(o);
    const char* paths[] = {"/silent", "/sheet", "/huge"};
    const std::string url = server.url(paths[state.range(0)]);
    engine::DownloadLimits limits;
    limits.maxBytes = 256 * 1024;
    limits.timeoutMs = 60000;
    engine::Downloads& downloads = engine::Downloads::get();
    long finished = 0;
    std::function<void(const engine::DownloadResult&)> again;
    again = [&](const engine::DownloadResult&) {
        ++finished;
        downloads.start(url, again, limits);
    };
    for (int i = 0; i < state.range(1); ++i)
        downloads.start(url, again, limits);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        eng.step(1.0f / 60.0f);
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    const auto longest = std::max_element(frames.begin(), frames.end());
    state.counters["max_us"] = *longest;
    state.counters["max_at"] = static_cast<double>(longest - frames.begin());
    std::sort(frames.begin(), frames.end());
    state.counters["p999_us"] = frames[frames.size() * 999 / 1000];
    state.counters["finished"] = static_cast<double>(finished);
}
BENCHMARK(BM_FrameWithDownloads)
    ->ArgsProduct({{0, 1, 2}, {1, 4}})
    ->ArgNames({"answer", "downloads"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
