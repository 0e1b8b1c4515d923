#pragma once
// The laying progress over a chicken's head: a world-space bar of two sprites (a back and a fill
// that grows from the left edge), drawn among the field's sprites rather than on a canvas. The
// chicken mirrors itself to face where it walks; the bar undoes that so it always fills left to
// right. Missing pictures draw nothing rather than the placeholder.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace farm {

class LayingBar : public engine::Component {
  public:
    // The display's gauge pictures, shrunk to fit over a chicken.
    static constexpr const char* kBackSprite = "Hud/gauge_bg";
    static constexpr const char* kFillSprite = "Hud/gauge_fill";
    static constexpr float kScale = 0.3f;
    static constexpr int kSortingOrder = 20;  // above the chickens, below the bursts

    // Adds the bar and its two layers to go.
    static LayingBar* build(engine::GameObject& go);

    float value() const { return value_; }
    void setValue(float v);  // clamped to 0..1
    bool shown() const;
    void setShown(bool on);

    void lateUpdate() override;

  private:
    engine::Ref<engine::GameObject> fill_;
    float value_ = 0;
    bool filled_ = false;  // the fill shows value_
    // Whether the chicken faces left, as of its world matrix's version (it stands still mostly).
    const engine::Transform* facingOf_ = nullptr;
    std::uint32_t facingVersion_ = 0;
    bool facingLeft_ = false;
};

}  // namespace farm
