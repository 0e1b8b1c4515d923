/*
 * Keeps a number inside a range and shows it through a fill rect. Changes of value, range or
 * rounding meet in set(), which clamps, rounds, stores, redraws and then tells the listeners. A
 * press or drag is turned from a screen point into a 0..1 share and follows the same path,
 * provided the slider is interactable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::awake() {
    updateVisuals();
}

// An empty or reversed range reads as 0, which also keeps the division away from a zero width.
float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * t);
}

void Slider::set(float v, bool notify) {
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is unchanged, because setRange() relies on it: 5 in 0..10 fills
    // half, and after setRange(0, 20) it is still 5 but fills a quarter, with no callback.
    updateVisuals();
    if (changed && notify) onValueChanged(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* fill) {
    fill_ = fill;
    updateVisuals();
}

void Slider::updateVisuals() {
    RectTransform* fill = fill_.get();
    if (!fill) return;
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (auto* img = fill->gameObject().getComponent<Image>();
        img && img->type() == Image::Type::Filled) {
        img->setFillAmount(t);
        return;
    }
    if (direction_ == Direction::LeftToRight)
        fill->setAnchors({0, 0}, {t, 1});
    else
        fill->setAnchors({0, 0}, {1, t});
}

void Slider::setFromScreen(Vec2 p) {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!canvas || !rt) return;
    const Vec3 local = transform().inverseTransformPoint(canvas->screenToWorld(p));
    const Rect r = rt->rect();
    // Subtracting the rect's own origin takes the pivot out of the sum: with x = -100 and width
    // 200, a local x of 50 gives 0.75.
    const float t = direction_ == Direction::LeftToRight
                        ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                        : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::handlePointerDown(const PointerEvent& e) {
    if (interactable_) setFromScreen(e.position);
}

void Slider::handleDrag(const PointerEvent& e) {
    if (interactable_) setFromScreen(e.position);
}

}  // namespace engine
