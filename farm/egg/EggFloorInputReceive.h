#pragma once
// The field's egg floor: a swipe over it takes the egg under the finger, one egg per reported
// move. Touches that start on an egg are handed to it, and a dragged chicken feeds it its moves.
// Its own trigger box on the Floor layer lets a swipe also start on bare ground.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "farm/field/Layers.h"
#include "toolkit/input/IClickSelect.h"

namespace engine {
class Transform;
}

namespace farm {

class EggFloorInputReceive : public engine::Component, public toolkit::IClickSelect {
  public:
    static constexpr float kSwipeRadius = 0.1f;  // world units

    engine::LayerMask eggLayer = layers::kEggMask;

    // A floor object covering the visible field, as the farm scene places it.
    static EggFloorInputReceive* create(engine::Transform* parent = nullptr);

    void clickDown(engine::Vec2) override {}
    void clickDrag(engine::Vec2 viewPos) override;
    void clickUp(engine::Vec2) override {}
};

}  // namespace farm
