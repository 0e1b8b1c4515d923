#include "ui/boot/LogoStart.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/net/SheetDownloader.h"
#include "toolkit/net/StoreLinks.h"
#include "toolkit/net/VersionSheet.h"
#include "toolkit/settings/GameSettings.h"

namespace ui {

void LogoStart::awake() {
    if (engine::AudioSource* a = audio.get()) a->setVolume(1);
    isReady_ = true;
    setWarning("");
    firstRunWipe();
    // The player's music switch holds here too (a new game has it on).
    if (engine::AudioSource* a = audio.get())
        a->setMute(engine::Engine::current().saves().getBool(
            farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::SoundBGM, false));
    if (!engine::device().networkReachable()) setWarning(kNetworkWarning);
    if (dataUrl.empty()) {
        engine::log().info("boot: no version sheet is set; the version check is skipped");
    } else {
        toolkit::SheetExport sheet = toolkit::sheetExportAddress(exportHost, dataUrl);
        if (sheet.address.empty())
            engine::log().warning("boot: the version sheet link cannot be used (" + sheet.error +
                                  "); the version check is skipped");
        readUrl_ = std::move(sheet.address);
    }
    startRoutine(waitThenCheck());
}

void LogoStart::firstRunWipe() {
    namespace gs = farm::savefiles::GameSystem;
    engine::SaveStore& saves = engine::Engine::current().saves();
    // The tutorial writes false once it is finished; until then every start is a new game.
    if (!saves.getBool(gs::file, gs::Tutorial, true)) return;
    if (farm::FarmModel::wipeSaveFiles(saves))
        engine::log().info("boot: the tutorial was never finished; every save was wiped");
    else
        engine::log().error("boot: the saves of an unfinished first game could not be wiped");
}

engine::Routine LogoStart::waitThenCheck() {
    co_await engine::seconds(kCheckDelay);
    isReady_ = false;
    // Nothing to check against: straight on into the farm (the one log line was written above).
    if (readUrl_.empty()) {
        if (!isSceneChange_) startSceneChange();
        co_return;
    }
    versionCheck();
}

void LogoStart::versionCheck() {
    if (isSceneChange_ || readUrl_.empty()) return;
    setWarning("");
    toolkit::SheetDownloader* sheets = downloader.get();
    if (!sheets) return;
    ++checks_;
    checking_ = true;
    const engine::Ref<LogoStart> self(this);
    sheets->readSheet(
        readUrl_,
        [self](const std::string& msg) {
            if (LogoStart* s = self.get()) s->versionCheckCallBack(msg);
        },
        [self] {
            // The request could not even be made: the player stays here until a focus change
            // tries again.
            if (LogoStart* s = self.get()) {
                s->checking_ = false;
                s->setWarning(kNetworkWarning);
            }
        });
}

void LogoStart::versionCheckCallBack(const std::string& msg) {
    checking_ = false;
    const std::string version = engine::device().appVersion();
    engine::log().debug(msg + " / " + version);
    // A failed download arrives as its error text, which lists no version: the offer shows,
    // and the player can go on from it.
    if (!toolkit::sheetListsVersion(msg, version)) {
        if (!isSceneChange_)
            if (engine::GameObject* popup = updatePopup.get()) popup->setActive(true);
        return;
    }
    if (isSceneChange_) return;
    startSceneChange();
}

void LogoStart::appMaket() {
    const std::string page = toolkit::storePageAddress(toolkit::GameSettings::get().storeAddress,
                                                       engine::device().appIdentifier());
    // The device logs the link and opens it only where links are on (never headless).
    engine::device().openLink(page);
}

void LogoStart::notUpdate() {
    if (isSceneChange_) return;
    startSceneChange();
}

void LogoStart::onApplicationFocus(bool) {
    setWarning("");
    // Coming back from the store page checks again; before the first check, nothing.
    if (!isReady_) versionCheck();
}

void LogoStart::startSceneChange() {
    isSceneChange_ = true;
    if (engine::GameObject* popup = updatePopup.get()) popup->setActive(false);
    startRoutine(sceneChange());
}

engine::Routine LogoStart::sceneChange() {
    engine::Engine& eng = engine::Engine::current();
    delayTemp_ = 0;
    const std::shared_ptr<engine::AsyncOperation> load =
        eng.scenes().loadSceneAsync(kGameSceneIndex);
    load->allowSceneActivation = false;
    const float fadeTime = 0.9f * delayTime;
    while (!load->isDone) {
        if (isReady_) {
            // The fade: the music falls from full to silent over 0.9 of the delay.
            delayTemp_ += eng.time().deltaTime;
            const float fade = fadeTime > 0 ? std::max(0.0f, 1 - delayTemp_ / fadeTime) : 0;
            if (engine::AudioSource* a = audio.get()) a->setVolume(fade);
            if (delayTemp_ > delayTime) load->allowSceneActivation = true;
        } else if (load->progress >= 0.9f) {
            isReady_ = true;
        }
        co_await engine::nextFrame();
    }
}

LogoStart::Phase LogoStart::phase() const {
    if (isSceneChange_) return Phase::Loading;
    const engine::GameObject* popup = updatePopup.get();
    if (popup && popup->activeSelf()) return Phase::Offer;
    return checking_ ? Phase::Checking : Phase::Waiting;
}

void LogoStart::setWarning(const char* text) {
    if (engine::Text* t = alertText.get()) t->setText(text);
}

}  // namespace ui
