#pragma once
// Base of what a canvas draws (Image, Text): a colour, a tint that controls such as Button set
// without touching the colour, and whether pointer ray casts see it.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/RenderService.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic needs while its canvas fills the draw list.
struct UiDrawContext {
    DrawList& list;
    const Camera* camera;  // null: the canvas maps world to screen itself
    std::optional<ScreenRect> clip;
    float screenScale = 1;  // screen pixels per canvas unit
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    Color drawColor() const;  // colour times tint
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform();
    Canvas* canvas();
    // Screen corners of the rect: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> screenCorners();
    bool containsScreenPoint(Vec2 p);

    void awake() override;
    virtual void populate(UiDrawContext& ctx) = 0;

  protected:
    Color color_ = Color::white();
    // Found once: a component never leaves its object; the canvas again after the hierarchy
    // changed.
    RectTransform* rect_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::uint64_t canvasGeneration_ = 0;
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
