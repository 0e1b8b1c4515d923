/*
 * Gives drawable widgets their shared geometry and colour. Waking ensures the object has a
 * RectTransform; after that, corners go from world to screen through the nearest canvas above, and
 * hit tests go the other way into local space. The canvas pointer is looked up again when the
 * scene generation changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/RenderAnimBindings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void Graphic::awake() {
    registerRenderAnimBindings();
    RectTransform::of(gameObject());
}

RectTransform& Graphic::rectTransform() {
    if (!rect_) rect_ = RectTransform::of(gameObject());
    return *rect_;
}

Canvas* Graphic::canvas() {
    const std::uint64_t gen = Engine::current().scenes().generation();
    if (canvasGeneration_ != gen) {
        canvas_ = gameObject().getComponentInParent<Canvas>();
        canvasGeneration_ = gen;
    }
    return canvas_;
}

std::array<Vec2, 4> Graphic::screenCorners() {
    const auto w = rectTransform().worldCorners();
    Canvas* c = canvas();
    auto map = [&](Vec3 p) { return c ? c->worldToScreen(p) : Vec2{p.x, p.y}; };
    // worldCorners() starts at bottom-left, so indexes 1, 2, 3, 0 give the top-left first order.
    return {map(w[1]), map(w[2]), map(w[3]), map(w[0])};
}

bool Graphic::containsScreenPoint(Vec2 p) {
    Canvas* c = canvas();
    if (!c) return false;
    const Vec3 local = transform().inverseTransformPoint(c->screenToWorld(p));
    return rectTransform().rect().contains({local.x, local.y});
}

}  // namespace engine
