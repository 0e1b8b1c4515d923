#pragma once
// Sprite particles: bursts and streams of short-lived sprites around an emitter.
//
//   auto* stars = go->addComponent<ParticleSystem>();
//   stars->burstCount = 10;
//   stars->lifetime = {0.5f, 0.9f};
//   stars->startSpeed = {1.5f, 3.0f};
//   stars->spriteName = "Fx/fx_star";
//
// Particles live in the emitter's own frame (they move and rotate with it) and are measured in
// world units: speeds, gravity, spawn radius and the sprite's own size do not change with the
// emitter's scale, so one effect looks the same in the world and on a canvas. Each particle is a
// child object of the emitter: a SpriteRenderer in the world, an Image when the emitter sits
// under a Canvas (so interface effects draw above the widgets they decorate). The children are
// made as needed and kept for reuse.
//
// Simulated once per frame in the AfterLateUpdate phase by the frame's scaled time; every random
// draw comes from the engine's random source, so a seeded run repeats exactly.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class Engine;
class GameObject;
class Image;
class SpriteRenderer;

struct FloatRange {
    float min = 0;
    float max = 0;
};

struct Particle {
    Vec2 position;  // from the emitter, world units along its axes
    Vec2 velocity;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;        // times the sprite's own size
    float age = 0;
    float lifetime = 1;
    int slot = -1;  // the child object that shows it

    float progress() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
  public:
    // ---- emission ----
    float duration = 1;  // one emission cycle, seconds
    bool loop = false;   // start a new cycle (with its burst) when one ends
    int burstCount = 0;  // emitted at the start of each cycle
    float rate = 0;      // per second, while the cycle runs
    int maxParticles = 64;
    bool playOnEnable = true;  // restart() whenever the object is switched on

    // ---- each particle ----
    FloatRange lifetime{1, 1};
    FloatRange startSpeed{1, 1};  // world units per second
    float direction = 90;         // degrees from the emitter's +x axis; 90 is up
    float spread = 360;           // full width of the cone around direction, degrees
    float shapeRadius = 0;        // spawn anywhere within this circle around the emitter
    float gravity = 0;            // world units per second squared along the emitter's -y
    FloatRange startSize{1, 1};
    float endSizeScale = 1;  // size at the end of life, as a multiple of the start size
    FloatRange startRotation{0, 0};
    FloatRange rotationSpeed{0, 0};  // degrees per second
    Color startColor = Color::white();
    Color endColor = Color::white();  // a lower alpha fades the particle out
    std::string spriteName;           // "Fx/fx_star"; loaded when the first particle is made
    SpritePtr sprite;                 // used instead of the name when set
    int sortingOrder = 0;             // world particles only; on a canvas hierarchy order rules

    void play();   // from time 0; nothing if already playing
    void stop();   // no more emission; live particles finish their lives
    void clear();  // removes every particle now
    void restart() {
        clear();
        stop();
        play();
    }
    // From play() until stop(), or until a cycle without loop has ended and its last particle
    // has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emitted since the last play(), dropped ones (over maxParticles) not counted.
    int emittedCount() const { return emitted_; }
    float cycleTime() const { return cycleTime_; }

    // Moves the system on by dt seconds, as the frame hook does.
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    struct Slot {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;  // one of the two
        Ref<Image> image;
        bool used = false;
    };
    void emit(int count);
    int takeSlot();
    void showParticle(const Particle& p, Slot& s, Vec2 worldToLocal);
    void hideSlot(Slot& s);
    const SpritePtr& particleSprite();

    std::vector<Particle> particles_;
    std::vector<Slot> slots_;
    bool playing_ = false;
    bool emitting_ = false;
    bool pendingBurst_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed by the rate
    int emitted_ = 0;
    bool onCanvas_ = false;
    SpritePtr loaded_;
};

// The engine service that moves every particle system on, in the AfterLateUpdate phase.
class ParticleService {
  public:
    explicit ParticleService(Engine& engine);
    ~ParticleService();
    ParticleService(const ParticleService&) = delete;
    ParticleService& operator=(const ParticleService&) = delete;

    std::size_t count() const;

  private:
    friend class ParticleSystem;
    void add(ParticleSystem& s);
    void remove(ParticleSystem& s);
    void tick();

    Engine& engine_;
    std::vector<ParticleSystem*> systems_;  // null where one left during a tick
    bool ticking_ = false;
};

}  // namespace engine
