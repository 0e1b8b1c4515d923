#pragma once
// A sprite (or, without one, a plain coloured rect) stretched over its RectTransform. Filled
// images show a part: horizontal, vertical, or a radial sweep (gauges, cooldowns).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };  // Sliced draws as Simple
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Image() = default;
    explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the rect to the sprite's pixels.
    void setNativeSize();

    void populate(UiDrawContext& ctx) override;

  private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
