#include "ui/common/AlertPopup.h"

#include "farm/common/Hooks.h"
#include "toolkit/ads/AdsHooks.h"
#include "toolkit/sound/SoundManager.h"

namespace ui {

namespace {

void toast(const std::string& message) {
    if (AlertPopup* popup = AlertPopup::Instance()) popup->callAlert(message);
}

}  // namespace

void AlertPopup::callAlert(const std::string& message) {
    if (engine::Text* text = messageText.get()) text->setText(message);
    if (engine::Animator* ani = ani_.get()) ani->setTrigger(kTrigger);
    if (toolkit::SoundManager* sound = toolkit::SoundManager::Instance())
        sound->callSound("SoundBank", "Sys_Beep");
}

void AlertPopup::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    farm::Hooks::toast = toast;
    toolkit::AdsHooks::toast = toast;
}

void AlertPopup::ResetInstance() {
    const bool registered = isRegistered();
    SingletonSetting::ResetInstance();
    if (!registered) return;
    farm::Hooks::toast = nullptr;
    toolkit::AdsHooks::toast = nullptr;
}

}  // namespace ui
