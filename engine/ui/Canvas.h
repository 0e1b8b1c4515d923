#pragma once
// The root of a screen of widgets. Laid out at the 1080 x 1920 reference size and kept in the
// camera's world frame ("screen space camera"): its transform sits at the camera's centre with a
// scale of world units per canvas unit, so a widget's world position is a real world position.
// Canvases draw after the world, lower sortingOrder first; inside one, children draw in hierarchy
// order, later on top.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
struct ScreenRect;
struct UiDrawContext;

class Canvas : public Component {
  public:
    // A new root object with a Canvas (and its RectTransform).
    static Canvas* create(std::string name = "Canvas");

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 referenceSize() const { return referenceSize_; }
    std::uint64_t creationIndex() const { return creation_; }

    // The camera it follows (unset, or once that camera is gone: Camera::main()).
    Camera* camera() const;
    void setCamera(Camera* c);
    // Puts the canvas back in front of its camera; done every frame before drawing and ray casts.
    void follow();
    float screenScale() const;  // screen pixels per canvas unit
    // World <-> logical screen through the canvas's camera (without one, a default camera at
    // the origin).
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;

    RectTransform& rectTransform();

    // Adds every visible graphic under the canvas to the draw list, in hierarchy order.
    void populate(UiDrawContext& ctx);
    // Every active, enabled graphic under the canvas in draw order, with the clip rect of the
    // scroll views around it.
    void forEachGraphic(const std::function<void(Graphic&, const std::optional<ScreenRect>&)>& fn);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override { follow(); }

  private:
    int sortingOrder_ = 0;
    Vec2 referenceSize_{1080, 1920};
    Ref<Camera> camera_;
    std::uint64_t creation_ = 0;
};

}  // namespace engine
