/*
 * Runs particle emitters in a small scene with a fixed frame length and checks how many particles
 * they emit, how these move, change and die, and which objects show them. A test builds an emitter
 * that is switched off, sets its fields, switches it on and then steps frames. Particles are
 * emitted during a step, so switching on alone shows nothing yet. The first step emits at age 0,
 * which is why a test that wants half a second of flight steps 33 frames: one to emit and 32 of
 * 1/64 s.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

// A power of two, so the emission times below add up exactly.
constexpr float kDt = 1.0f / 64.0f;

// Supplies the emitter, the stepping and the sprite that the tests share. The sprite is compared
// by pointer and its size is used as a measure, so changing it affects the expected widths.
class ParticleSystemTest : public enginetest::SceneTest {
  protected:
    // Switches the object off before the component is added and sets it to the wanted state last,
    // so the system does not come alive with half its fields set. Pass false to set more fields
    // first, then activate it. The lifetime of 10 s outlasts the short runs, so particles die only
    // in tests that shorten it.
    ParticleSystem* make(GameObject* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::create("Emitter", parent ? &parent->transform() : nullptr);
        go->setActive(false);
        auto* ps = go->addComponent<ParticleSystem>();
        ps->sprite = sprite;
        ps->lifetime = {10, 10};
        ps->duration = 0;
        go->setActive(active);
        return ps;
    }
    void step(int frames = 1) { eng.stepFrames(frames, kDt); }
    // Collects the direct children whose sprite renderer or image is enabled. Children of dead
    // particles stay in place for reuse, so the plain child count would be too high.
    static std::vector<GameObject*> shown(ParticleSystem& ps) {
        std::vector<GameObject*> out;
        for (engine::Transform* t : ps.transform().children()) {
            auto* sr = t->gameObject().getComponent<engine::SpriteRenderer>();
            auto* img = t->gameObject().getComponent<engine::Image>();
            if ((sr && sr->enabled()) || (img && img->enabled())) out.push_back(&t->gameObject());
        }
        return out;
    }
    // 64 x 32 pixels: 0.64 x 0.32 world units.
    engine::SpritePtr sprite = std::make_shared<engine::Sprite>(
        "Fx/test", "test.svg", engine::ImageFormat::Svg, engine::Vec2{64, 32});
};

// One emitter setup, the number of frames to run and the total it must have emitted by then. The
// cases fill it by position.
struct EmissionCase {
    const char* name;
    int burst;
    float rate;
    float duration;
    bool loop;
    int maxParticles;
    int frames;
    int emitted;
};

TEST_F(ParticleSystemTest, EmitsTheBurstAndTheRateOverEachCycle) {
    const EmissionCase cases[] = {
        {"burst alone", 12, 0, 0, false, 64, 1, 12},
        {"burst is once per play", 12, 0, 0, false, 64, 40, 12},
        {"rate over the cycle", 0, 16, 1, false, 64, 64, 16},
        {"rate stops with the cycle", 0, 16, 1, false, 64, 128, 16},
        {"burst then rate", 3, 16, 0.5f, false, 64, 64, 3 + 8},
        // A cycle of 32 frames: bursts in frames 1, 33 and 65.
        {"loop bursts every cycle", 3, 0, 0.5f, true, 64, 65, 9},
        {"capped", 100, 0, 0, false, 10, 1, 10},
    };
    // A rate of 16 over a cycle of 1 s gives 16 particles in 64 frames and no more in the next 64;
    // over half a second it gives 8. With a limit of 10, a burst of 100 is cut to 10, and the
    // emitted count includes only those that came out.
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = make(nullptr, false);
        ps->burstCount = c.burst;
        ps->rate = c.rate;
        ps->duration = c.duration;
        ps->loop = c.loop;
        ps->maxParticles = c.maxParticles;
        ps->gameObject().setActive(true);
        step(c.frames);
        EXPECT_EQ(ps->emittedCount(), c.emitted);
        EXPECT_EQ(ps->particleCount(), c.emitted);  // lifetime 10 s: none died yet
        EXPECT_EQ(static_cast<int>(shown(*ps).size()), c.emitted);
        engine::GameObject::destroy(&ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndTheSystemStopsPlaying) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 20;
    ps->lifetime = {0.25f, 0.5f};
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    step();
    ASSERT_EQ(ps->particleCount(), 20);
    for (const engine::Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.25f);
        EXPECT_LE(p.lifetime, 0.5f);
    }
    // Each dies in the first frame its age reaches its lifetime.
    for (int frame = 1; frame < 40; ++frame) {
        // The particles all come from one burst, so a single age fits them all: after n further
        // frames it is n / 64 s. The loop ends at 39 / 64, about 0.61 s, past the longest lifetime
        // of 0.5 s.
        step();
        const float age = static_cast<float>(frame) * kDt;
        // Whatever is still listed must be strictly younger than its lifetime, so a particle whose
        // age equals it is already gone.
        for (const engine::Particle& p : ps->particles())
            EXPECT_LT(age, p.lifetime);
        EXPECT_EQ(static_cast<int>(shown(*ps).size()), ps->particleCount());
    }
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](std::uint64_t seed) {
        // Emitters draw from the engine's shared generator, so the seed has to be set anew before
        // each run; otherwise the second run would go on where the first one stopped.
        eng.random().setSeed(seed);
        ParticleSystem* ps = make(nullptr, false);
        ps->burstCount = 8;
        ps->lifetime = {0.5f, 2};
        ps->startSpeed = {1, 3};
        ps->startSize = {0.5f, 1};
        ps->rotationSpeed = {-90, 90};
        ps->shapeRadius = 0.5f;
        ps->gameObject().setActive(true);
        step(5);
        // Flattens five values per particle, in list order, so that two runs can be compared as a
        // whole. Exact equality is right here, since the same seed leads through the same
        // arithmetic.
        std::vector<float> out;
        for (const engine::Particle& p : ps->particles())
            for (float v : {p.lifetime, p.position.x, p.position.y, p.startSize, p.rotation})
                out.push_back(v);
        engine::GameObject::destroy(&ps->gameObject());
        // Gives the destruction a frame to take effect before the next run starts.
        step();
        return out;
    };
    const auto first = run(42);
    EXPECT_EQ(first.size(), 8u * 5u);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleSystemTest, ParticlesMoveInWorldUnitsWhateverTheEmitterScale) {
    GameObject* holder = GameObject::create("Holder");
    holder->transform().setPosition({3, 1, 0});
    // The emitter inherits a scale of 2, which must affect neither speed nor size: 2 units/s for
    // 0.5 s is 1 unit of travel, not 2, and a start size of 0.5 stays 0.5 in the world.
    holder->transform().setLocalScale({2, 2, 1});
    ParticleSystem* ps = make(holder, false);
    ps->burstCount = 1;
    ps->startSpeed = {2, 2};
    ps->direction = 0;
    ps->spread = 0;
    ps->startSize = {0.5f, 0.5f};
    ps->gameObject().setActive(true);
    step(33);  // emitted in the first frame, then 0.5 s of flight
    ASSERT_EQ(shown(*ps).size(), 1u);
    engine::Transform& t = shown(*ps)[0]->transform();
    EXPECT_NEAR(t.position().x, 3 + 1, 1e-4f);
    EXPECT_NEAR(t.position().y, 1, 1e-4f);
    EXPECT_NEAR(t.lossyScale().x, 0.5f, 1e-5f);  // half the sprite's own size
}

TEST_F(ParticleSystemTest, GravityPullsDownAndLookChangesOverLife) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 1;
    ps->startSpeed = {0, 0};
    ps->gravity = 4;
    ps->lifetime = {1, 1};
    ps->startSize = {1, 1};
    ps->endSizeScale = 3;
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {0, 0.5f, 1, 0};
    ps->gameObject().setActive(true);
    // At 0.5 s of a 1 s life each value is halfway: red 1 to 0 gives 0.5, green 1 to 0.5 gives
    // 0.75, and the size 1 to 3 gives 2. Gravity has added 4 * 0.5 = 2 of downward speed.
    step(33);  // half its life
    ASSERT_EQ(ps->particleCount(), 1);
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -2, 1e-4f);
    EXPECT_LT(p.position.y, 0);
    GameObject* go = shown(*ps)[0];
    auto* sr = go->getComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(sr->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(sr->color().g, 0.75f, 1e-4f);
    EXPECT_NEAR(sr->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-4f);
    EXPECT_EQ(sr->sprite(), sprite);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesFinish) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 5;
    ps->loop = true;
    ps->duration = 0.25f;
    ps->lifetime = {0.5f, 0.5f};
    ps->gameObject().setActive(true);
    step();
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    // A cycle lasts 16 frames, so a running loop would have burst again by now. The particles are
    // 20 frames old with a lifetime of 32, so they are still there; 20 more frames finish them.
    step(20);  // past the next cycle's start
    EXPECT_EQ(ps->emittedCount(), 5);
    EXPECT_EQ(ps->particleCount(), 5);
    step(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(shown(*ps).empty());
}

TEST_F(ParticleSystemTest, ClearAndRestart) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 4;
    ps->loop = true;
    ps->duration = 1;
    ps->gameObject().setActive(true);
    step(10);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(shown(*ps).empty());
    EXPECT_TRUE(ps->isPlaying());  // clearing does not stop it
    // Clearing removes the particles but keeps the count of those emitted so far.
    EXPECT_EQ(ps->emittedCount(), 4);

    ps->restart();
    EXPECT_EQ(ps->cycleTime(), 0);
    step();
    // The restart also set the count back: without that it would read 8 here.
    EXPECT_EQ(ps->emittedCount(), 4);  // the burst of time 0 again
    EXPECT_EQ(ps->particleCount(), 4);
    // Children are reused, not made anew.
    EXPECT_EQ(ps->transform().childCount(), 4);
}

TEST_F(ParticleSystemTest, SwitchingOffClearsAndSwitchingOnPlaysAgain) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 3;
    ps->gameObject().setActive(true);
    step();
    ps->gameObject().setActive(false);
    // Switching off clears at once, with no step in between.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    step(5);
    ps->gameObject().setActive(true);
    step();
    EXPECT_EQ(ps->particleCount(), 3);

    // With this off, activating the object no longer starts emission, and an explicit play() is
    // needed.
    ps->playOnEnable = false;
    ps->gameObject().setActive(false);
    ps->gameObject().setActive(true);
    step(3);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    step();
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, RunsOnScaledTime) {
    ParticleSystem* ps = make(nullptr, false);
    ps->burstCount = 1;
    ps->lifetime = {0.5f, 0.5f};
    ps->gameObject().setActive(true);
    step();
    eng.time().timeScale = 0;
    step(64);
    EXPECT_EQ(ps->particleCount(), 1);
    // A full second of real frames, twice the lifetime, adds nothing to the age while the scale is
    // 0. At scale 2 each frame counts as 1/32 s, so 16 frames make exactly 0.5 s and the particle
    // dies.
    EXPECT_EQ(ps->particles()[0].age, 0);
    eng.time().timeScale = 2;
    step(16);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, UnderACanvasParticlesAreImagesThatIgnoreTouches) {
    auto* canvas = engine::Canvas::create("Hud");
    // The emitter hangs below a canvas, and that alone decides that its particles get an Image
    // instead of a SpriteRenderer.
    ParticleSystem* ps = make(&canvas->gameObject(), false);
    ps->burstCount = 2;
    ps->startSpeed = {1, 1};
    ps->direction = 0;
    ps->spread = 0;
    ps->gameObject().setActive(true);
    step(33);
    ASSERT_EQ(shown(*ps).size(), 2u);
    for (GameObject* go : shown(*ps)) {
        EXPECT_EQ(go->getComponent<engine::SpriteRenderer>(), nullptr);
        auto* img = go->getComponent<engine::Image>();
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->raycastTarget());
        // Half a world unit from the emitter, and the sprite's own world size, as in the world.
        const auto corners = img->rectTransform().worldCorners();
        EXPECT_NEAR(go->transform().position().x - ps->transform().position().x, 0.5f, 1e-3f);
        // The width between two corners must be the sprite's 0.64 world units, so the canvas's own
        // scale has to be evened out.
        EXPECT_NEAR(corners[3].x - corners[0].x, sprite->worldSize().x, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, ADestroyedSystemLeavesTheService) {
    auto& svc = eng.service<engine::ParticleService>();
    ParticleSystem* ps = make();
    ps->burstCount = 2;
    step();
    // Taken after a step with the system alive, so the test does not depend on how many other
    // systems the service holds.
    const std::size_t before = svc.count();
    engine::GameObject::destroy(&ps->gameObject());
    step();
    EXPECT_EQ(svc.count(), before - 1);
}

}  // namespace
