/*
 * Switches a pooled item off, at once or from a routine that waits first, and builds the shared
 * template whose copies take over its timer settings and target.
 */
#include "toolkit/pool/PoolChild.h"

#include "engine/core/GameObject.h"

namespace toolkit {

void PoolChild::disable() {
    // Runs while the item is still switched on, so listeners see it active.
    disableCall();
    gameObject().setActive(false);
}

void PoolChild::disableTimeCall(float time) {
    if (time > 0)
        startRoutine(disableAfter(time));
    else
        disable();
}

engine::Routine PoolChild::disableAfter(float time) {
    co_await engine::seconds(time);
    disable();
}

void PoolChild::onEnable() {
    if (isAutoDisable) disableTimeCall(autoDisableTime);
}

void PoolChild::update() {
    updateCall();
}

namespace detail {

const engine::Prefab& PoolChildTemplate::get() {
    if (!base_ || base_->gameObject().destroying()) {
        auto* go = engine::GameObject::create("BasePoolChild");
        base_ = go->addComponent<PoolChild>();
        prefab_.name = "BasePoolChild";
        // Settings are read when a copy is built, so later changes to the template reach later
        // copies; once the template is gone, copies keep the PoolChild defaults.
        prefab_.build = [base = base_](engine::GameObject& copy) {
            auto* item = copy.addComponent<PoolChild>();
            if (const PoolChild* from = base.get()) {
                item->isAutoDisable = from->isAutoDisable;
                item->autoDisableTime = from->autoDisableTime;
                item->targetTran = from->targetTran;
            }
        };
    }
    prefab_.active = base_->gameObject().activeSelf();
    return prefab_;
}

}  // namespace detail

}  // namespace toolkit
