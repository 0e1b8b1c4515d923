#pragma once
// A value between min and max shown by a fill rect: the fill's right anchor (or top anchor, for a
// vertical slider) follows the normalised value; a Filled fill image gets it as fillAmount
// instead. Not interactable by default: most sliders in the game are gauges.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
  public:
    enum class Direction { LeftToRight, BottomToTop };

    CallbackList<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped; raises onValueChanged when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1
    void setNormalizedValue(float t);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* fill);

    void awake() override;

    bool acceptsPress() const override { return interactable_; }
    bool acceptsDrag() const override { return interactable_; }
    void handlePointerDown(const PointerEvent& e) override;
    void handleDrag(const PointerEvent& e) override;

  private:
    void set(float v, bool notify);
    void updateVisuals();
    void setFromScreen(Vec2 p);
    Ref<RectTransform> fill_;
    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
