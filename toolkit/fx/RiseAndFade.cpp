/*
 * Works out height and alpha afresh from age_, the recorded start and the authored alphas, so
 * nothing builds up between frames and a reused item restarts cleanly.
 */
#include "toolkit/fx/RiseAndFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace toolkit {

void RiseAndFade::awake() {
    for (engine::Graphic* g : gameObject().getComponentsInChildren<engine::Graphic>(true))
        graphics_.push_back({g, g->color().a});
}

void RiseAndFade::onEnable() {
    // The manager places the item before switching it on, so this is where it was put.
    start_ = transform().position();
    age_ = 0;
    apply();
}

void RiseAndFade::update() {
    age_ += engine::time().deltaTime;
    apply();
}

void RiseAndFade::apply() {
    const float t = riseTime > 0 ? std::min(age_ / riseTime, 1.0f) : 1.0f;
    // Quadratic ease-out: halfway through riseTime, t = 0.5 gives 1 - 0.25 = 0.75 of the height.
    const float eased = 1 - (1 - t) * (1 - t);
    transform().setPosition(start_ + engine::Vec3{0, riseHeight * eased, 0});
    const float fade =
        fadeTime > 0 ? std::clamp((age_ - fadeDelay) / fadeTime, 0.0f, 1.0f) : (age_ >= fadeDelay);
    for (Faded& f : graphics_)
        if (engine::Graphic* g = f.graphic.get()) {
            engine::Color c = g->color();
            // Scales the alpha saved in awake(), not the current one, which would compound the
            // fade.
            c.a = f.alpha * (1 - fade);
            g->setColor(c);
        }
}

}  // namespace toolkit
