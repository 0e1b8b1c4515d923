#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

struct Tween {
    std::function<void()> begin;       // reads the start value, when the tween starts running
    std::function<void(float)> apply;  // writes at an eased progress
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool done = false;
    // What it dies with: the owner's life, and the objects whose destruction is already queued.
    bool owned = false;
    std::weak_ptr<char> ownerLife;
    Ref<GameObject> ownerObject;
    Ref<GameObject> target;
    bool hasTarget = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    bool ownerGone() const {
        if (owned && ownerLife.expired()) return true;
        if (const GameObject* o = ownerObject.get(); o && o->destroying()) return true;
        if (hasTarget) {
            const GameObject* t = target.get();
            if (!t || t->destroying()) return true;
        }
        return false;
    }
};

}  // namespace detail

using detail::Tween;

// ---- handle ----

Tween* TweenHandle::live() const {
    auto t = tween_.lock();
    // The service holds the other reference, so the pointer outlives this call.
    return t && !t->done ? t.get() : nullptr;
}

bool TweenHandle::alive() const {
    return live() != nullptr;
}

bool TweenHandle::paused() const {
    const Tween* t = live();
    return t && t->paused;
}

void TweenHandle::pause() {
    if (Tween* t = live()) t->paused = true;
}

void TweenHandle::play() {
    if (Tween* t = live()) t->paused = false;
}

void TweenHandle::kill() {
    if (Tween* t = live()) t->done = true;
}

// ---- service ----

Tweens::Tweens(Engine& engine) : engine_(engine) {
    // Animators first, so a tween wins over a curve on the same property.
    engine.service<AnimatorSystem>();
    // Hooks are dropped before services, so this never outlives the service.
    engine.addHook(FramePhase::AfterLateUpdate, [this] { tick(); });
}

Tweens::~Tweens() = default;

Tweens& Tweens::get() {
    return Engine::current().service<Tweens>();
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

TweenHandle Tweens::start(std::shared_ptr<Tween> t, float duration, TweenOptions& options,
                          const GameObject* target) {
    t->duration = duration;
    t->delay = std::max(0.0f, options.delay);
    t->ease = options.ease;
    t->unscaled = options.unscaled;
    t->onUpdate = std::move(options.onUpdate);
    t->onComplete = std::move(options.onComplete);
    if (options.owner) {
        t->owned = true;
        t->ownerLife = options.owner->lifeToken();
        // A destroyed object lives until the end of its frame; stop at once all the same.
        if (auto* go = dynamic_cast<const GameObject*>(options.owner))
            t->ownerObject = const_cast<GameObject*>(go);
        else if (auto* c = dynamic_cast<const Component*>(options.owner))
            t->ownerObject = &c->gameObject();
    }
    if (target) {
        t->hasTarget = true;
        t->target = const_cast<GameObject*>(target);
    }
    tweens_.push_back(t);
    return TweenHandle(t);
}

TweenHandle Tweens::tween(std::function<void(float)> set, float from, float to, float duration,
                          TweenOptions options) {
    auto t = std::make_shared<Tween>();
    t->apply = [set = std::move(set), from, to](float e) { set(from + (to - from) * e); };
    return start(std::move(t), duration, options, nullptr);
}

TweenHandle Tweens::scaleTo(Transform& target, Vec3 to, float duration, TweenOptions options) {
    auto t = std::make_shared<Tween>();
    auto from = std::make_shared<Vec3>();
    Ref<Transform> tr = &target;  // only used while its object lives (checked each frame)
    t->begin = [tr, from] { *from = tr->localScale(); };
    t->apply = [tr, from, to](float e) { tr->setLocalScale(Vec3::lerpUnclamped(*from, to, e)); };
    return start(std::move(t), duration, options, &target.gameObject());
}

TweenHandle Tweens::scaleAxisTo(Transform& target, Axis axis, float to, float duration,
                                TweenOptions options) {
    auto t = std::make_shared<Tween>();
    auto from = std::make_shared<float>();
    Ref<Transform> tr = &target;
    auto slot = [axis](Vec3& v) -> float& {
        return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
    };
    t->begin = [tr, from, slot] {
        Vec3 s = tr->localScale();
        *from = slot(s);
    };
    t->apply = [tr, from, to, slot](float e) {
        Vec3 s = tr->localScale();
        slot(s) = *from + (to - *from) * e;
        tr->setLocalScale(s);
    };
    return start(std::move(t), duration, options, &target.gameObject());
}

void Tweens::tick() {
    const Time& time = engine_.time();
    // Tweens started by callbacks of this frame begin with the next one.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<Tween> t = tweens_[i];  // callbacks may grow the list
        if (t->done) continue;
        if (t->ownerGone()) {
            t->done = true;
            continue;
        }
        if (t->paused) continue;
        float dt = t->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (t->delay > 0) {
            if (dt < t->delay) {
                t->delay -= dt;
                continue;
            }
            dt -= t->delay;  // the rest of the frame counts towards the tween
            t->delay = 0;
        }
        if (!t->started) {
            t->started = true;
            if (t->begin) t->begin();
        }
        t->elapsed += dt;
        const float p = t->duration > 0 ? std::min(1.0f, t->elapsed / t->duration) : 1.0f;
        const float e = ease(t->ease, p);
        t->apply(e);
        if (t->done) continue;  // killed by its own setter
        if (t->onUpdate) t->onUpdate(e);
        if (t->done || p < 1) continue;
        t->done = true;
        if (t->onComplete) t->onComplete();
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

}  // namespace engine
