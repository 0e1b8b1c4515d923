#pragma once
// A canvas under the default camera and small builders for widgets at screen positions.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneFixture.h"

namespace enginetest {

class UiTest : public SceneTest {
  protected:
    UiTest() {
        engine::GameObject::create("Camera")->addComponent<engine::Camera>();
        canvas = engine::Canvas::create();
    }

    // An image centred at a screen point (canvas units equal screen pixels here).
    engine::Image* imageAt(const char* name, engine::Vec2 screenCentre, engine::Vec2 size,
                           engine::Transform* parent = nullptr) {
        auto* rt = engine::RectTransform::create(name, parent ? parent : &canvas->transform());
        rt->setSizeDelta(size);
        const engine::Vec3 w = canvas->screenToWorld(screenCentre);
        rt->transform().setPosition({w.x, w.y, 0});
        return rt->gameObject().addComponent<engine::Image>();
    }

    engine::Canvas* canvas;
};

}  // namespace enginetest
