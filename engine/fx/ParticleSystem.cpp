/*
 * Simulates sprite particles and shows each through a child object of its emitter. A system
 * registers with the service in awake, and the service's frame hook then calls simulate on those
 * that are active and enabled. One simulate step ages and removes old particles, emits new ones,
 * then writes the survivors to their children. Particles name their child by index into slots_,
 * which only grows, so an index stays valid while children are reused.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// 1 / scale, kept finite for an emitter squashed to nothing.
float inverseScale(float s) {
    constexpr float kTiny = 1e-6f;
    // The sign survives, so a mirrored emitter stays mirrored; a scale of exactly 0 gives 1000000.
    if (std::abs(s) < kTiny) s = s < 0 ? -kTiny : kTiny;
    return 1.0f / s;
}
}  // namespace

// ---- ParticleSystem ----

void ParticleSystem::awake() {
    Engine::current().service<ParticleService>().add(*this);
}

void ParticleSystem::onEnable() {
    // A pooled effect may have moved to another parent since it was last on.
    onCanvas_ = gameObject().getComponentInParent<Canvas>() != nullptr;
    // Goes through restart because play alone does nothing while playing_ is set.
    if (playOnEnable) restart();
}

void ParticleSystem::onDisable() {
    playing_ = emitting_ = false;
    particles_.clear();
    // Children of a dying emitter go with it; only a switched-off one has to hide them.
    if (!gameObject().destroying())
        for (Slot& s : slots_)
            hideSlot(s);
}

void ParticleSystem::onDestroy() {
    // Either the engine or the service may be absent here, and then there is no list to leave.
    if (Engine* e = Engine::tryCurrent())
        if (auto* svc = e->findService<ParticleService>()) svc->remove(*this);
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = emitting_ = true;
    // The burst is only noted here and comes out in the next simulate. Particles still alive from
    // an earlier run are kept.
    pendingBurst_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    emitted_ = 0;
}

void ParticleSystem::stop() {
    // playing_ drops at once, yet simulate goes on moving live particles since it doesn't test
    // that flag.
    playing_ = emitting_ = false;
    pendingBurst_ = false;
}

void ParticleSystem::clear() {
    // The play state is untouched, so a running system goes on emitting.
    particles_.clear();
    for (Slot& s : slots_)
        hideSlot(s);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    // Older particles first: they age, move, and die once their life is over.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest with gravity 10 and dt 0.1, y speed becomes
        // -1 and the particle drops 0.1 in this same step.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Slots of the dead are freed before emission, so particles born in this step can reuse their
    // children.
    std::erase_if(particles_, [this](const Particle& p) {
        if (p.age < p.lifetime) return false;
        if (p.slot >= 0) hideSlot(slots_[static_cast<std::size_t>(p.slot)]);
        return true;
    });

    if (emitting_) {
        if (pendingBurst_) {
            pendingBurst_ = false;
            // The burst comes before the stream and so has first claim on the room under
            // maxParticles.
            emit(burstCount);
        }
        const float from = cycleTime_;
        // Only time inside the cycle earns particles: with duration 1, cycleTime_ 0.9 and dt 0.3,
        // the stream gets 0.1 seconds.
        const float to = std::min(cycleTime_ + dt, duration);
        if (rate > 0 && to > from) {
            // The fraction carries over: rate 10 at 0.016 seconds adds 0.16 a step, so the seventh
            // step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ += rate * (to - from);
            const int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            emit(n);
        }
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            // The overshoot goes into the next cycle, whose burst waits for the next simulate. A
            // zero duration ends after one burst even with loop set, which also keeps fmod from
            // dividing by zero.
            if (loop && duration > 0) {
                cycleTime_ = std::fmod(cycleTime_, duration);
                pendingBurst_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // Taken once per step: particles are kept in world units, and this turns them into the
    // emitter's scaled units.
    const Vec3 scale = transform().lossyScale();
    const Vec2 toLocal{inverseScale(scale.x), inverseScale(scale.y)};
    for (const Particle& p : particles_)
        if (p.slot >= 0) showParticle(p, slots_[static_cast<std::size_t>(p.slot)], toLocal);
}

void ParticleSystem::emit(int count) {
    Random& rng = Engine::current().random();
    for (int i = 0; i < count; ++i) {
        // At the limit the rest of the batch is dropped without any random draws, and is not owed
        // later.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        // Always the same draws in the same order, so a seeded run repeats.
        Particle p;
        p.lifetime = rng.range(lifetime.min, lifetime.max);
        const float speed = rng.range(startSpeed.min, startSpeed.max);
        // Half the spread lies on each side: direction 90 with spread 30 gives 75 to 105 degrees.
        const float angle = (direction + rng.range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The square root spreads spawns evenly over the circle's area; a plain draw would crowd
        // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(rng.value());
        const float at = rng.range(0.0f, 360.0f) * kDegToRad;
        p.position = {std::cos(at) * r, std::sin(at) * r};
        p.startSize = rng.range(startSize.min, startSize.max);
        p.rotation = rng.range(startRotation.min, startRotation.max);
        p.angularVelocity = rng.range(rotationSpeed.min, rotationSpeed.max);
        p.slot = takeSlot();
        particles_.push_back(p);
        ++emitted_;
    }
}

// Hands out an index rather than a pointer, because push_back may move the slots. A slot whose
// child has been destroyed is passed over.
int ParticleSystem::takeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].used && slots_[i].object) {
            slots_[i].used = true;
            return static_cast<int>(i);
        }
    GameObject* go = GameObject::create("Particle", &transform());
    go->setLayer(gameObject().layer());
    Slot s;
    s.object = go;
    s.used = true;
    if (onCanvas_) {
        Image* im = go->addComponent<Image>();
        im->setRaycastTarget(false);  // effects never catch a touch
        im->setSprite(particleSprite());
        im->rectTransform().setSizeDelta(particleSprite()->pixelSize());
        // Stays off until showParticle has placed it, so it can't appear at a default position.
        im->setEnabled(false);
        s.image = im;
    } else {
        SpriteRenderer* r = go->addComponent<SpriteRenderer>(particleSprite());
        r->setSortingOrder(sortingOrder);
        r->setEnabled(false);
        s.renderer = r;
    }
    slots_.push_back(s);
    return static_cast<int>(slots_.size()) - 1;
}

const SpritePtr& ParticleSystem::particleSprite() {
    if (sprite) return sprite;
    // The loaded sprite is kept until spriteName differs from its name.
    if (!loaded_ || loaded_->name() != spriteName) loaded_ = Sprite::load(spriteName);
    return loaded_;
}

void ParticleSystem::showParticle(const Particle& p, Slot& s, Vec2 toLocal) {
    GameObject* go = s.object.get();
    // If the child is gone the particle still ages and dies, just unseen.
    if (!go) return;
    const float t = std::clamp(p.progress(), 0.0f, 1.0f);
    // Start size 2 with endSizeScale 0.5 is 1.5 at half life.
    const float size = p.startSize * (1 + (endSizeScale - 1) * t);
    const Color c = lerpColor(startColor, endColor, t);
    Transform& tr = go->transform();
    // Cancels the emitter's scale: at scale 2, a particle 3 units out gets local 1.5, which the
    // parent doubles back to 3.
    tr.setLocalPosition({p.position.x * toLocal.x, p.position.y * toLocal.y, 0});
    tr.setLocalRotation(p.rotation);
    if (SpriteRenderer* r = s.renderer.get()) {
        tr.setLocalScale({size * toLocal.x, size * toLocal.y, 1});
        r->setColor(c);
        r->setSortingOrder(sortingOrder);
        r->setEnabled(true);
    } else if (Image* im = s.image.get()) {
        // The rect is the sprite's pixel size; a world unit holds pixelsPerUnit of them.
        const SpritePtr& spr = im->sprite();
        // At 100 pixels per unit, a rect 50 pixels wide is scaled by 0.01 to half a unit.
        const float perPixel = spr ? 1.0f / spr->pixelsPerUnit() : 0.01f;
        tr.setLocalScale({size * perPixel * toLocal.x, size * perPixel * toLocal.y, 1});
        im->setColor(c);
        im->setEnabled(true);
    }
}

void ParticleSystem::hideSlot(Slot& s) {
    // Freed even when the child is gone. A living child is only switched off, ready for takeSlot.
    s.used = false;
    if (!s.object) return;
    if (SpriteRenderer* r = s.renderer.get()) r->setEnabled(false);
    if (Image* im = s.image.get()) im->setEnabled(false);
}

// ---- ParticleService ----

ParticleService::ParticleService(Engine& engine) : engine_(engine) {
    // Hooks are dropped before services, so this never outlives the service.
    engine.addHook(FramePhase::AfterLateUpdate, [this] { tick(); });
}

ParticleService::~ParticleService() = default;

std::size_t ParticleService::count() const {
    return static_cast<std::size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* s) { return s; }));
}

void ParticleService::add(ParticleSystem& s) {
    if (std::find(systems_.begin(), systems_.end(), &s) == systems_.end()) systems_.push_back(&s);
}

void ParticleService::remove(ParticleSystem& s) {
    auto it = std::find(systems_.begin(), systems_.end(), &s);
    if (it == systems_.end()) return;
    // Erasing during a tick would shift the later systems down and make the loop skip one, so the
    // entry is nulled and swept out afterwards.
    if (ticking_)
        *it = nullptr;
    else
        systems_.erase(it);
}

void ParticleService::tick() {
    // Scaled time, so a timeScale of 0 freezes particles in place.
    const float dt = engine_.time().deltaTime;
    ticking_ = true;
    // By index: a system woken by another's work joins the end and moves this frame.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        if (s && s->isActiveAndEnabled()) s->simulate(dt);
    }
    ticking_ = false;
    std::erase(systems_, nullptr);
}

}  // namespace engine
