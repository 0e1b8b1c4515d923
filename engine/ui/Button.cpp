/*
 * Turns pointer calls into a held state, a tint and callbacks. held_ pairs the callbacks: a press
 * sets it, and whichever comes first of release, disabling or loss of interactability clears it
 * and raises onPointerUp.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::awake() {
    if (!target_) target_ = gameObject().getComponent<Graphic>();
    applyTint();
}

void Button::setTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the last tint this button gave it.
    if (Graphic* old = target_.get(); old && old != g) old->setTint(Color::white());
    target_ = g;
    applyTint();
}

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // With held_ cleared before the callback, a later handlePointerUp() returns early and the
    // release is not raised twice.
    if (!on && held_) {
        held_ = false;
        onPointerUp();
    }
    applyTint();
}

void Button::applyTint() {
    if (Graphic* g = target_.get())
        g->setTint(!interactable_ ? disabledColor : held_ ? pressedColor : normalColor);
}

void Button::onDisable() {
    // A hold that loses its button still has to hear the release.
    if (held_) {
        held_ = false;
        applyTint();
        onPointerUp();
    }
}

void Button::handlePointerDown(const PointerEvent&) {
    if (!interactable_) return;
    held_ = true;
    applyTint();
    onPointerDown();
}

void Button::handlePointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    applyTint();
    onPointerUp();
}

void Button::handleClick(const PointerEvent&) {
    if (interactable_) onClick();
}

}  // namespace engine
