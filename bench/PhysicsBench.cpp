// The physics world at the farm's busiest: ~300 eggs (dynamic circles) in a fenced yard and ~100
// chickens (kinematic boxes) among them. One step, one sync, and the queries a tap makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kEggs = 300;
constexpr int kChickens = 100;
constexpr float kYardW = 16, kYardH = 28;  // portrait

// A ready-made yard for each benchmark. The constructor does all the slow work (fences, hens,
// eggs, tap points, first step), so a benchmark that builds it before its loop times only the call
// it is about.
class Farm {
  public:
    Farm()
        : dir_(std::filesystem::temp_directory_path() /
               ("eggfarm-physics-bench-" + std::to_string(::getpid()))) {
        EngineOptions options;
        options.saveDir = dir_;
        engine_ = std::make_unique<Engine>(options);
        world = &engine_->service<PhysicsWorld>();
        // The fixed seed gives the same yard on every run, which keeps figures comparable. Adding
        // or reordering draws changes everything placed after them.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0.5f, kYardW - 0.5f), y(0.5f, kYardH - 0.5f),
            v(-2, 2);
        // Nothing starts overlapping, as in the game: eggs are laid beside their chickens.
        std::vector<std::pair<Vec2, float>> placed;
        // Draws random points until one keeps 0.05 clear of every circle placed so far, then
        // records it for later calls. An egg beside a hen needs 0.3 + 0.57 + 0.05 = 0.92 between
        // centres. There is no limit on tries, so the counts and radii must leave room in the
        // yard.
        auto freeSpot = [&](float r) {
            for (;;) {
                const Vec2 p{x(rng), y(rng)};
                bool clear = true;
                for (const auto& [q, qr] : placed)
                    if ((p - q).length() < r + qr + 0.05f) {
                        clear = false;
                        break;
                    }
                if (clear) {
                    placed.emplace_back(p, r);
                    return p;
                }
            }
        };
        // Each wall is one unit thick and centred half a unit outside, so the inner faces lie
        // exactly on 0, kYardW and kYardH. The top and bottom walls are two units longer, from -1
        // to 17, to close the corners.
        fence({kYardW / 2, -0.5f}, {kYardW + 2, 1});
        fence({kYardW / 2, kYardH + 0.5f}, {kYardW + 2, 1});
        fence({-0.5f, kYardH / 2}, {1, kYardH});
        fence({kYardW + 0.5f, kYardH / 2}, {1, kYardH});
        for (int i = 0; i < kChickens; ++i) {
            GameObject* hen = GameObject::create("chicken");
            // Hens on layer 9 and eggs on layer 8 are what the mask in BM_OverlapCircle selects;
            // change them together.
            hen->setLayer(9);
            const Vec2 at = freeSpot(0.57f);  // the box's half diagonal
            hen->transform().setPosition({at.x, at.y, 0});
            hen->addComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
            hen->addComponent<Rigidbody2D>(BodyType::Kinematic);
            chickens.push_back(hen);
            // Kept in the same order as chickens, because walk() pairs the two by index.
            homes.push_back(hen->transform().position());
        }
        for (int i = 0; i < kEggs; ++i) {
            GameObject* egg = GameObject::create("egg");
            egg->setLayer(8);
            const Vec2 at = freeSpot(0.3f);
            egg->transform().setPosition({at.x, at.y, -1});
            egg->addComponent<CircleCollider2D>(0.3f);
            auto* rb = egg->addComponent<Rigidbody2D>();
            // Damping wears down the starting velocity of up to 2 units a second on each axis, and
            // fixed rotation keeps collisions from spinning the egg.
            rb->setLinearDamping(1);
            rb->setFixedRotation(true);
            rb->setVelocity({v(rng), v(rng)});
        }
        for (int i = 0; i < 64; ++i)
            taps.push_back({x(rng), y(rng)});
        // Without this step the first timed call would pay for that setup as well.
        world->step(1.0f / 60);  // the first sync makes every fixture
    }
    ~Farm() {
        // The engine goes first, so that its save folder is no longer in use when it is removed.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Chickens strolling on small circles, moved by code as the game's walk tweens do.
    void walk(int frame) {
        for (std::size_t i = 0; i < chickens.size(); ++i) {
            // The hen's index shifts its phase, so the hens do not move in step. At 0.05 radians a
            // frame a full circle of radius 1 takes about 126 frames; each position is worked out
            // from home, so rounding errors do not add up.
            const float a = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
            chickens[i]->transform().setPosition(homes[i] + Vec3{std::cos(a), std::sin(a), 0});
        }
    }

    // Points into engine_, as the hens do, so none of these pointers may be used once the engine
    // is reset.
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> chickens;
    std::vector<Vec3> homes;
    std::vector<Vec2> taps;

  private:
    void fence(Vec2 at, Vec2 size) {
        GameObject* f = GameObject::create("fence");
        f->transform().setPosition({at.x, at.y, 0});
        f->addComponent<BoxCollider2D>(size);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

// Arg 0: chickens stand still (eggs settle and sleep); 1: every chicken walks each frame.
void BM_PhysicsStep(benchmark::State& state) {
    Farm farm;
    const bool walking = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        // The walk is inside the timed loop, so with argument 1 the figure includes moving the 100
        // hens as well as the step.
        if (walking) farm.walk(++frame);
        farm.world->step(1.0f / 60);
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What every query pays first: checking 400 bodies and colliders for moves by code.
void BM_PhysicsSync(benchmark::State& state) {
    // Nothing moves an object between iterations, so this is the cost of a sync with no moves by
    // code to pick up.
    Farm farm;
    for (auto _ : state)
        farm.world->syncTransforms();
}
BENCHMARK(BM_PhysicsSync)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
    Farm farm;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        // Cycles through the 64 prepared taps, so the figure averages crowded and empty spots and
        // no random numbers are drawn while timing.
        auto hits = farm.world->overlapCircle(farm.taps[i++ % farm.taps.size()], 0.5f,
                                              LayerMask::of({8, 9}));
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    // kAvgIterations divides the total by the iterations, giving the mean hits per query; a shift
    // in it means the scene changed, not just the speed.
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
    Farm farm;
    std::size_t i = 0;
    for (auto _ : state) {
        // Unlike the circle query, this one tests a bare point and its mask leaves no layer out.
        auto hits = farm.world->overlapPoint(farm.taps[i++ % farm.taps.size()], LayerMask::all());
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
