#pragma once
// Tweens, an engine service: values driven from a start to an end over a time along an easing
// curve. They move on in the AfterLateUpdate phase, after the animators (so a tween wins over a
// curve on the same property), by the frame's scaled time unless asked for real time.
//
//   // The hold button's repeat interval: 0.6 s down to 0.2 s over one second, paused on release.
//   hold_ = Tweens::get().tween([this](float v) { interval_ = v; }, 0.6f, 0.2f, 1.0f,
//                               {.ease = Ease::InCubic, .owner = this});
//   hold_.pause();
//
//   // A list row folding away, then removed.
//   Tweens::get().scaleAxisTo(row.transform(), Axis::Y, 0.0f, 0.2f,
//                             {.onComplete = [this] { removeRow(); }});
//
// The first value is written in the first frame the tween runs (after its delay), the last one
// exactly at the end value. Tweens of a transform die with its object; others die with their
// owner if they have one (give one whenever the setter reaches into an object).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

enum class Axis { X, Y, Z };

struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0;        // seconds before it starts, on the same clock as the tween
    bool unscaled = false;  // real time: keeps going while timeScale is 0 (pause menus)
    // The tween is killed, without onComplete, once this object or component is destroyed.
    const Object* owner = nullptr;
    std::function<void(float eased)> onUpdate = {};  // after each write, with the eased progress
    std::function<void()> onComplete = {};           // once, after the last write
};

namespace detail {
struct Tween;
}

// Refers to a tween; safe to keep and use after the tween has ended or been killed (every call
// then does nothing) and after the engine is gone.
class TweenHandle {
  public:
    TweenHandle() = default;

    bool alive() const;   // running or paused
    bool paused() const;  // false once ended
    void pause();
    void play();  // resumes a paused tween
    void kill();  // stops it without onComplete

  private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<detail::Tween> t) : tween_(std::move(t)) {}
    detail::Tween* live() const;
    std::weak_ptr<detail::Tween> tween_;
};

class Tweens {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    static Tweens& get();  // of the current engine

    // Writes from + (to - from) * ease(p) through set, p running 0..1 over duration seconds.
    // A duration of 0 or less writes `to` in the first frame.
    TweenHandle tween(std::function<void(float)> set, float from, float to, float duration,
                      TweenOptions options = {});
    // Local scale from what it is when the tween starts to `to`.
    TweenHandle scaleTo(Transform& target, Vec3 to, float duration, TweenOptions options = {});
    // One axis of the local scale; the other axes stay free for other code.
    TweenHandle scaleAxisTo(Transform& target, Axis axis, float to, float duration,
                            TweenOptions options = {});

    std::size_t count() const;  // alive tweens

  private:
    TweenHandle start(std::shared_ptr<detail::Tween> t, float duration, TweenOptions& options,
                      const GameObject* target);
    void tick();

    Engine& engine_;
    std::vector<std::shared_ptr<detail::Tween>> tweens_;
};

}  // namespace engine
