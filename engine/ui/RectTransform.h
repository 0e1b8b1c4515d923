#pragma once
// Layout of a widget inside its parent's rect, in canvas units (100 per world unit; y up). It
// drives the object's local position: the pivot sits at
// the anchor reference point plus anchoredPosition. Changing a parent's size keeps each child's
// anchoredPosition, so anchored children follow.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// A rect in a widget's own space: x, y of the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
  public:
    // A new object under the parent with a RectTransform (centred, 100 x 100).
    static RectTransform* create(std::string name, Transform* parent);
    static RectTransform* create(std::string name, RectTransform* parent);
    // The object's RectTransform, added if missing.
    static RectTransform* of(GameObject& go);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 s);
    void setAnchoredPosition(Vec2 p);
    // Everything at once.
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Stretches over the whole parent rect, inset by the margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets sizeDelta so the rect has this size under the current anchors.
    void setSize(Vec2 size);

    // Own rect relative to the pivot, in local canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;

    void awake() override;

  private:
    Vec2 anchorRef(const Rect& parent) const;  // anchor reference point in the parent's space
    Rect parentLayoutRect() const;
    void applyKeepingChildren(const std::function<void()>& change);
    void place(Vec2 anchored);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
