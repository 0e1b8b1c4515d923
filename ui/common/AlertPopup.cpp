#include "ui/common/AlertPopup.h"

#include "toolkit/util/Toasts.h"

namespace ui {

void AlertPopup::callAlert(const std::string& message) {
    if (engine::Text* text = messageText.get()) text->setText(message);
    if (engine::Animator* ani = ani_.get()) ani->setTrigger(kTrigger);
    ctx().playSound("Sys_Beep");
}

void AlertPopup::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    // Every toast of the scene (the farm's refusals, the ad bridge's failures) comes here; the
    // subscription goes with this popup.
    if (toolkit::Toasts* shown = toasts.get())
        shown->shown.add([this](const std::string& text) { callAlert(text); }, this);
}

}  // namespace ui
