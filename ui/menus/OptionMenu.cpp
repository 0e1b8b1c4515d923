/*
 * Draws the two sound switches and passes the player's choices on. No switch state is kept here:
 * drawSwitches reads the mute flags again in init, on each enabling and after each press, so the
 * drawings show what the sound manager reports and not what was asked for.
 */
#include "ui/menus/OptionMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "farm/controller/GameManager.h"
#include "toolkit/net/StoreLinks.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/sound/SoundManager.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void show(const engine::Ref<engine::GameObject>& drawing, bool on) {
    if (engine::GameObject* go = drawing.get()) go->setActive(on);
}

// An empty handle counts as not shown.
bool shown(const engine::Ref<engine::GameObject>& drawing) {
    const engine::GameObject* go = drawing.get();
    return go && go->activeSelf();
}

}  // namespace

void OptionMenu::init() {
    if (engine::Text* t = versionText.get()) t->setText(engine::device().appVersion());
    drawSwitches();
    hideUntilOpened();
}

void OptionMenu::onEnable() {
    drawSwitches();
}

void OptionMenu::drawSwitches() {
    const toolkit::SoundManager* sound = ctx().sounds.get();
    // Without a sound manager both flags are false, so both switches are drawn on.
    const bool musicMuted = sound && sound->MuteBGM();
    const bool effectsMuted = sound && sound->MuteEFFECT();
    show(bgmOn, !musicMuted);
    show(bgmOff, musicMuted);
    show(effectOn, !effectsMuted);
    show(effectOff, effectsMuted);
}

void OptionMenu::setMusicMuted(bool mute) {
    if (UIManager* m = ctx().screens.get()) m->uiBtnSound();
    if (farm::GameManager* gm = ctx().controller.get()) gm->toggleMuteBGM(mute);
    // Must follow the controller's call, because the flags are read back here. With no controller
    // nothing was switched and the drawing stays as it was.
    drawSwitches();
}

void OptionMenu::setEffectsMuted(bool mute) {
    // The click sounds before the effects go quiet, not after they come back.
    if (UIManager* m = ctx().screens.get()) m->uiBtnSound();
    if (farm::GameManager* gm = ctx().controller.get()) gm->toggleMuteEFFECT(mute);
    drawSwitches();
}

bool OptionMenu::musicDrawnOn() const {
    // Both drawings are checked, so a switch showing both of them, or neither, does not count as
    // on.
    return shown(bgmOn) && !shown(bgmOff);
}

bool OptionMenu::effectsDrawnOn() const {
    return shown(effectOn) && !shown(effectOff);
}

void OptionMenu::resetBtn() {
    // Closing comes first because it calls offBG, which does not count its callers: done after
    // openReset, it could take away a background the confirmation had just raised.
    closeBtn();
    if (openReset) openReset();
}

void OptionMenu::bugReportBtn() {
    if (UIManager* m = ctx().screens.get()) m->uiBtnSound();
    const engine::DeviceServices& device = engine::device();
    const std::string& address = toolkit::GameSettings::get().supportMail;
    if (address.empty()) {
        engine::log().warning("options: no problem report address is set; no mail opened");
        return;
    }
    // The device logs the link and opens it only where links are on (never headless).
    engine::device().openLink(toolkit::reportMailLink(
        address, device.deviceModel(), device.operatingSystem(), device.appVersion()));
}

}  // namespace ui
