#pragma once
// The orthographic world camera. It looks down the +z axis at the world's x/y plane; y up.
// With the default half-height of 9.6 the 1920-pixel screen spans 19.2 world units: 100 screen
// pixels per unit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  public:
    // The camera that draws the world: the first enabled one marked main, else the first enabled.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }  // half of the visible height
    void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    bool isMain() const { return isMain_; }
    void setMain(bool on) { isMain_ = on; }

    // Logical screen pixels (top-left origin, y down) <-> world. screenToWorld answers z = 0.
    Vec3 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec3 world) const;
    float pixelsPerUnit() const;  // screen pixels per world unit
    Vec2 worldViewSize() const;   // visible width and height in world units

    void onEnable() override;
    void onDisable() override;

  private:
    float orthographicSize_ = 9.6f;
    Color background_{0.55f, 0.78f, 0.45f, 1};
    bool isMain_ = true;
};

}  // namespace engine
