/*
 * A held button moves between two states: pointerDown arms it, and release, disabling or the
 * engine-wide stop disarms it. While it is armed, update counts frame time up to the current
 * interval, and a tween shortens that interval alongside the count.
 */
#include "toolkit/input/OnClickButtonSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace toolkit {

HoldButtons& HoldButtons::get() {
    return engine::Engine::current().service<HoldButtons>();
}

void OnClickButtonSystem::stopBtn() {
    HoldButtons::get().stopAll();
}

void OnClickButtonSystem::awake() {
    if (!button_) setButton(gameObject().getComponent<engine::Button>());
    stopId_ = HoldButtons::get().stopAll.add([this] { stopBtnUp(); }, this);
}

void OnClickButtonSystem::setButton(engine::Button* button) {
    // Leaving the old button first keeps a second call with the same button from running each
    // handler twice.
    unhook();
    button_ = button;
    if (!button) return;
    downId_ = button->onPointerDown.add([this] { pointerDown(); }, this);
    upId_ = button->onPointerUp.add([this] { pointerUp(); }, this);
}

void OnClickButtonSystem::unhook() {
    if (engine::Button* old = button_.get()) {
        old->onPointerDown.remove(downId_);
        old->onPointerUp.remove(upId_);
    }
    downId_ = upId_ = 0;
}

void OnClickButtonSystem::pointerDown() {
    if (!isActiveAndEnabled()) return;
    isCreating = createStopCheck();
    createSpeed = createSpeedSet.x;
    createTemp = 0;
    btnSpeedTween.kill();
    btnSpeedTween = engine::Tweens::get().tween(
        [this](float v) { createSpeed = v; }, createSpeedSet.x, createSpeedSet.y, createSpeedSet.z,
        {.ease = engine::Ease::InCubic, .owner = this});
    if (btnAction) btnAction();
}

void OnClickButtonSystem::pointerUp() {
    stopBtnUp();
}

void OnClickButtonSystem::stopBtnUp() {
    isCreating = false;
    isOne = true;
    btnSpeedTween.pause();
}

void OnClickButtonSystem::update() {
    if (isLock || !isCreating || !isOne) return;
    createTemp += engine::time().deltaTime;
    if (createTemp < createSpeed) return;
    // The overshoot is dropped: with a 0.6 interval and 0.25 s frames the call comes at 0.75 s,
    // and counting restarts from 0, not 0.15.
    createTemp = 0;
    isOne = isMany;
    // Asked before the action runs, so a refusal still lets this repeat happen and stops the next
    // one; a stopBtn made inside the action is not overwritten either.
    isCreating = createStopCheck();
    runAction();
}

void OnClickButtonSystem::runAction() {
    if (btnAction)
        btnAction();
    else
        engine::log().debug("버튼 액션이 없는데");
}

void OnClickButtonSystem::onDisable() {
    isCreating = false;
    isOne = true;
    createTemp = 0;
}

void OnClickButtonSystem::onDestroy() {
    // The listener captures this, so it must leave the service's list before the component goes.
    HoldButtons::get().stopAll.remove(stopId_);
    unhook();
}

}  // namespace toolkit
