/*
 * Turns press, move and release calls into a drag and, on release, a merge attempt. clickDown
 * stores the start, clickDrag measures against it and then moves the actor, and clickUp hands a
 * matching partner to mergeAction; they share isDraging and must come in that order.
 */
#include "farm/chicken/MergeBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/Layers.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace farm {

void MergeBase::awake() {
    coll_ = gameObject().getComponent<engine::Collider2D>();
    mergeAction.add([this](MergeBase& a, MergeBase& b) { mergeCall(a, b); }, this);
}

void MergeBase::setTouchable(bool on) {
    if (engine::Collider2D* c = coll_.get()) c->setEnabled(on);
}

void MergeBase::clickDown(engine::Vec2 viewPos) {
    rmbPos = transform().position();
    firstInputPos = viewPos;
    isDraging = false;
}

void MergeBase::clickDrag(engine::Vec2 viewPos) {
    if (isDraging) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        engine::Vec3 finger = cam->screenToWorld(viewPos);
        finger.z = rmbPos.z;
        // A held chicken stays on the field: dragged over a panel it would be drawn under it.
        finger = field::keepChickenInField(finger);
        // Each call covers 0.3 of what is left, so a gap of 1 shrinks to 0.7 and then 0.49; the
        // pace follows the number of calls, not time.
        transform().setPosition(
            engine::Vec3::lerpUnclamped(transform().position(), finger, kDragFollow));
    } else if ((viewPos - firstInputPos).length() > kDragThreshold) {
        setTouchable(false);
        isDraging = true;
    }
}

void MergeBase::clickUp(engine::Vec2 viewPos) {
    if (isDraging) {
        if (checkMaxLv()) {
            const engine::LayerMask mask = layers::kMergeLayer;
            MergeBase* partner = nullptr;
            toolkit::InputClickSystem2D::clickSelectAction<MergeBase>(
                toolkit::InputClickSystem2D::clickRayCircle2D(viewPos, mask, kMergeProbe),
                [this](MergeBase& m) {
                    return &m != this && m.mergeTag == mergeTag && m.mergeLv == mergeLv;
                },
                [&partner](MergeBase& m) { partner = &m; });
            // From here the merge handlers answer for the collider that the drag switched off, and
            // must switch it back on if they refuse the merge.
            if (partner)
                mergeAction(*this, *partner);
            else
                setTouchable(true);
        } else {
            setTouchable(true);
        }
    }
    isDraging = false;
}

}  // namespace farm
