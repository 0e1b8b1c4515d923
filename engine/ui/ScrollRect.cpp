/*
 * Scrolls content vertically inside a view by moving its local y. Drag, wheel, inertia and the
 * normalized position all end in setScrollOffset(), which clamps the offset and reports real
 * changes. Dragging also builds up a velocity, which lateUpdate() plays out after release and
 * fades until it is small or the list hits an end.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kWheelStep = 80;  // canvas units per wheel step
}

void ScrollRect::awake() {
    RectTransform::of(gameObject());
}

void ScrollRect::setContent(RectTransform* content) {
    content_ = content;
    // Passing the current offset back in clamps it, so content that starts out of range is pulled
    // in.
    setScrollOffset(scrollOffset());
}

float ScrollRect::scrollOffset() const {
    RectTransform* c = content_.get();
    RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!c || !view) return 0;
    // Adding the rect's top to the local position gives the content top in its parent's space. A
    // top at 550 over a view top at 200 is an offset of 350.
    const float contentTop = c->transform().localPosition().y + c->rect().max().y;
    return contentTop - view->rect().max().y;
}

float ScrollRect::maxScrollOffset() const {
    RectTransform* c = content_.get();
    RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!c || !view) return 0;
    return std::max(0.0f, c->rect().height - view->rect().height);
}

void ScrollRect::setScrollOffset(float offset) {
    RectTransform* c = content_.get();
    if (!c) return;
    const float before = scrollOffset();
    const float clamped = std::clamp(offset, 0.0f, maxScrollOffset());
    // Stops listeners being called when the list is already at the limit.
    if (clamped == before) return;
    Vec3 lp = c->transform().localPosition();
    lp.y += clamped - before;
    c->transform().setLocalPosition(lp);
    onValueChanged(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
    const float m = maxScrollOffset();
    // 1 is the top and 0 the bottom: offset 150 of 600 gives 0.75. Content that fits counts as
    // top.
    return m > 0 ? 1 - std::clamp(scrollOffset() / m, 0.0f, 1.0f) : 1;
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    setScrollOffset((1 - std::clamp(v, 0.0f, 1.0f)) * maxScrollOffset());
}

float ScrollRect::canvasUnitsPerScreenPixel() {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->camera() : nullptr;
    const float ppu = cam ? cam->pixelsPerUnit() : 100.0f;
    const float s = transform().lossyScale().y;
    // At 200 pixels per unit and scale 0.01, one pixel is 0.5 canvas units.
    return s != 0 ? 1 / (ppu * s) : 1;
}

void ScrollRect::handleBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = dragVelocity_ = 0;
}

void ScrollRect::handleDrag(const PointerEvent& e) {
    // A finger moving up (screen y falling) pulls the list up.
    const float move = -e.delta.y * canvasUnitsPerScreenPixel();
    setScrollOffset(scrollOffset() + move);
    const float dt = Engine::current().time().unscaledDeltaTime;
    // Averaging with the previous value smooths uneven events: from rest, 10 units in 0.02 s is
    // 500 per second, stored as 250.
    if (dt > 0) dragVelocity_ = dragVelocity_ * 0.5f + (move / dt) * 0.5f;
}

void ScrollRect::handleEndDrag(const PointerEvent&) {
    dragging_ = false;
    velocity_ = inertia_ ? dragVelocity_ : 0;
}

void ScrollRect::lateUpdate() {
    Engine& eng = Engine::current();
    const float dt = eng.time().unscaledDeltaTime;
    if (Input* in = eng.findService<Input>(); in && in->wheel() != 0) {
        const auto hits = eng.service<EventSystem>().raycastAll(in->pointerPosition());
        // Checking the nearest drag handler lets an inner list take the wheel without moving the
        // outer one.
        if (!hits.empty() && findDragHandler(hits.front().object) == this) {
            velocity_ = 0;
            setScrollOffset(scrollOffset() - in->wheel() * kWheelStep);
        }
    }
    if (!dragging_ && velocity_ != 0) {
        const float before = scrollOffset();
        setScrollOffset(before + velocity_ * dt);
        // Raising to dt makes the fade independent of frame rate: two steps of 0.01 s equal one of
        // 0.02 s.
        velocity_ *= std::pow(deceleration_, dt);
        if (std::abs(velocity_) < 1 || scrollOffset() == before) velocity_ = 0;
    }
    // The game may have shrunk the content: no gap at the bottom.
    if (scrollOffset() > maxScrollOffset() || scrollOffset() < 0) setScrollOffset(scrollOffset());
}

}  // namespace engine
