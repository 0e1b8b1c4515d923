#pragma once
// A vertical list window: its own rect is the viewport (drawing and touches are clipped to it),
// the content is a child RectTransform whose height the game sets. Dragging moves the content with
// the finger, clamped so no gap opens above or below; a flick carries on and slows down.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
  public:
    CallbackList<float> onValueChanged;  // verticalNormalizedPosition

    RectTransform* content() const { return content_.get(); }
    // The content should be anchored at the top of the viewport (pivot at its top).
    void setContent(RectTransform* content);
    bool clipContent() const { return clip_; }
    void setClipContent(bool on) { clip_ = on; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }  // share of speed kept per second
    void setDecelerationRate(float r) { deceleration_ = r; }

    // 1 at the top, 0 at the bottom (1 when the content fits).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // Content scroll offset in canvas units: 0 at the top, grows as the list moves up.
    float scrollOffset() const;
    void setScrollOffset(float offset);
    float maxScrollOffset() const;
    float velocity() const { return velocity_; }
    void stopMovement() { velocity_ = 0; }

    void awake() override;
    void lateUpdate() override;

    bool acceptsDrag() const override { return true; }
    void handleBeginDrag(const PointerEvent& e) override;
    void handleDrag(const PointerEvent& e) override;
    void handleEndDrag(const PointerEvent& e) override;

  private:
    float canvasUnitsPerScreenPixel();
    Ref<RectTransform> content_;
    bool clip_ = true;
    bool inertia_ = true;
    bool dragging_ = false;
    float deceleration_ = 0.135f;
    float velocity_ = 0;  // canvas units per second, + moves the list up
    float dragVelocity_ = 0;
};

}  // namespace engine
