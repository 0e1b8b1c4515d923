#include "farm/egg/EggFloorInputReceive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "farm/egg/Egg.h"
#include "farm/field/FieldLayout.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace farm {

EggFloorInputReceive* EggFloorInputReceive::create(engine::Transform* parent) {
    auto* go = engine::GameObject::create("EggFloor", parent);
    go->setLayer(layers::kFloor);
    go->transform().setPosition(field::kFloorCentre);
    // A trigger: it must not push the eggs lying on it.
    go->addComponent<engine::BoxCollider2D>(field::kFloorSize)->setTrigger(true);
    return go->addComponent<EggFloorInputReceive>();
}

void EggFloorInputReceive::clickDrag(engine::Vec2 viewPos) {
    using toolkit::InputClickSystem2D;
    // The first egg hit, even one already flying: that uses up this move.
    InputClickSystem2D::clickSelectAction<Egg>(
        InputClickSystem2D::clickRayCircle2D(viewPos, eggLayer, kSwipeRadius), {},
        [](Egg& egg) { egg.putInBasket(); });
}

}  // namespace farm
