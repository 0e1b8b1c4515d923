// What one frame of drawing costs with a busy farm on screen: 500 sprites and 100 texts, drawn
// by the software renderer offscreen (540 x 960, the default window size).
// Run (the median of five repetitions is the figure to quote):
//   ./build/bench/eggfarm_bench --benchmark_filter=Render --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/Tables.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

struct BusyFarm {
    std::unique_ptr<Engine> eng;
    std::unique_ptr<sdl::SdlBackend> backend;
    std::vector<Text*> texts;

    explicit BusyFarm(bool draw) {
        EngineOptions o;
        o.saveDir = std::filesystem::temp_directory_path() / "eggfarm-render-bench";
        eng = std::make_unique<Engine>(o);
        Sprite::setAssetDir(data::assetDir());
        eng->scenes().registerScene(0, "Bench", [](Scene&) {});
        eng->scenes().loadSceneNow(0);
        GameObject::create("Camera")->addComponent<Camera>();
        const char* names[] = {"UI/hud_icon_gold", "UI/hud_icon_gem", "UI/hud_icon_egg",
                               "UI/hud_slot"};
        auto* bg = GameObject::create("Field")->addComponent<SpriteRenderer>(
            Sprite::load("Field/field_bg"));
        bg->setSortingOrder(-1000);
        for (int i = 0; i < 499; ++i) {
            auto* r =
                GameObject::create("s")->addComponent<SpriteRenderer>(Sprite::load(names[i % 4]));
            r->transform().setPosition({-5 + (i % 25) * 0.42f, -9 + (i / 25) * 0.9f, 0});
            if (i % 10 == 0) r->transform().setRotation(float(i * 7 % 360));  // a few turned
            r->setSortingOrder(i % 5);
        }
        Canvas* canvas = Canvas::create();
        for (int i = 0; i < 100; ++i) {
            auto* rt = RectTransform::create("t", &canvas->transform());
            rt->setSizeDelta({200, 50});
            rt->setAnchoredPosition({-440.0f + (i % 5) * 220.0f, 900.0f - (i / 5) * 90.0f});
            texts.push_back(rt->gameObject().addComponent<Text>("골드 " + std::to_string(i), 32));
        }
        if (draw) {
            sdl::BackendOptions bo;
            bo.offscreen = true;
            backend = std::make_unique<sdl::SdlBackend>(*eng, bo);
        }
        eng->step(1.0f / 60);  // textures and glyphs made once
    }
    ~BusyFarm() {
        eng->quit();
        backend.reset();
    }
};

// The engine's side alone: sorting 500 renderers and laying out the canvas into the draw list.
void Render_BuildDrawList(benchmark::State& state) {
    BusyFarm farm(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderService::get().buildDrawList().commands.size());
}
BENCHMARK(Render_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame: engine step, draw list, software raster of everything, present.
void Render_FrameOffscreen(benchmark::State& state) {
    BusyFarm farm(true);
    for (auto _ : state)
        farm.eng->step(1.0f / 60);
}
BENCHMARK(Render_FrameOffscreen)->Unit(benchmark::kMillisecond);

// The same with every text changing every frame (counters ticking): each needs a new texture.
void Render_FrameAllTextsChanging(benchmark::State& state) {
    BusyFarm farm(true);
    long n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < farm.texts.size(); ++i)
            farm.texts[i]->setText("골드 " + std::to_string(n * 100 + long(i)));
        farm.eng->step(1.0f / 60);
    }
}
BENCHMARK(Render_FrameAllTextsChanging)->Unit(benchmark::kMillisecond);

}  // namespace
