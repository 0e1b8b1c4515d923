#include "toolkit/input/InputClickSystem2D.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/EventSystem.h"

namespace toolkit {

std::vector<engine::Collider2D*> InputClickSystem2D::clickRay2D(engine::Vec2 inputPos,
                                                                engine::LayerMask mask) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    // A ray straight into a 2D world hits what contains the point, at any depth.
    return engine::Physics2D::overlapPoint(cam->screenToWorld(inputPos).xy(), mask);
}

std::vector<engine::Collider2D*> InputClickSystem2D::clickRayCircle2D(engine::Vec2 inputPos,
                                                                      engine::LayerMask mask,
                                                                      float range) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    return engine::Physics2D::overlapCircle(cam->screenToWorld(inputPos).xy(), range, mask);
}

IClickSelect* InputClickSystem2D::topmost(const std::vector<engine::Collider2D*>& hits,
                                          const std::function<bool(IClickSelect&)>& accept) {
    IClickSelect* found = nullptr;
    engine::SortingGroup::Key top;
    for (engine::Collider2D* hit : hits) {
        IClickSelect* actor = hit ? hit->gameObject().getComponent<IClickSelect>() : nullptr;
        if (!actor || (accept && !accept(*actor))) continue;
        const engine::SortingGroup* group = engine::SortingGroup::of(hit->transform());
        const engine::SortingGroup::Key key = group ? group->key() : engine::SortingGroup::Key{};
        // Equal places (no groups): the first hit, as the query answered.
        if (!found || key > top) {
            found = actor;
            top = key;
        }
    }
    return found;
}

IClickSelect* InputClickSystem2D::selectObj() const {
    return held_.get();
}

void InputClickSystem2D::hold(IClickSelect* obj) {
    held_ = obj;
}

void InputClickSystem2D::changeSelectObj(IClickSelect* nextSelectObj) {
    hold(nextSelectObj);
    if (nextSelectObj) nextSelectObj->clickDown(engine::Input::get().pointerPosition());
}

void InputClickSystem2D::cancleSelectObj() {
    IClickSelect* held = selectObj();
    if (!held) return;
    held->clickUp({100, 0});
    hold(nullptr);
}

void InputClickSystem2D::reSelectObj() {
    hold(nullptr);
    isReselect = true;
}

void InputClickSystem2D::resetSelectObj() {
    hold(nullptr);
}

void InputClickSystem2D::update() {
    if (isInputLock) return;
    const std::optional<engine::Touch> touch = engine::Input::get().firstTouch();
    if (!touch) return;
    // Without an event system nothing reads the widgets, so no touch can belong to them.
    if (auto* ui = engine::Engine::current().findService<engine::EventSystem>();
        ui && ui->touchBeganOverUI())
        return;

    const engine::Vec2 pos = touch->position;
    // isReselect sends a finger that is already down to pick, whatever its phase: after
    // reSelectObj, a Moved touch gives clickDown to the actor found there instead of clickDrag to
    // a held one.
    if (touch->phase != engine::TouchPhase::Began && !isReselect) {
        IClickSelect* held = selectObj();
        if (touch->phase == engine::TouchPhase::Moved) {
            if (held) held->clickDrag(pos);
        } else if (touch->phase == engine::TouchPhase::Ended) {
            if (held) {
                held->clickUp(pos);
                // Cleared after clickUp, so a hold handed over inside that call does not last.
                hold(nullptr);
            }
        }
        // Resting or cancelled by the system: the held actor stays held.
        return;
    }
    pick(pos);
}

void InputClickSystem2D::pick(engine::Vec2 pos) {
    inputDownCall();
    isReselect = false;
    // A copy: a clickDown may change the masks.
    const std::vector<engine::LayerMask> masks = maskArr;
    for (engine::LayerMask mask : masks) {
        // Of the actors under the finger, the one drawn on top takes the touch.
        IClickSelect* found = topmost(clickRay2D(pos, mask));
        if (!found) {
            engine::log().debug("클릭된거 없음");
            continue;
        }
        hold(found);
        found->clickDown(pos);
    }
}

}  // namespace toolkit
