#include "farm/controller/GameManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/InputField.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/Hud.h"
#include "farm/controller/HudPools.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/controller/SoundSwitches.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/field/FieldCalls.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"

namespace farm {

namespace {

using engine::saves;

// What the player is told when the saved game was found damaged at start.
constexpr const char* kSaveRestoredToast = "저장 파일이 손상되어 마지막 저장으로 되돌렸습니다.";
constexpr const char* kSaveLostToast = "저장 파일이 손상되어 처음부터 시작합니다.";
// When a saved value was no value of its kind (text where a number belongs) and its
// default was used.
constexpr const char* kSaveValueRepairedToast =
    "저장된 값 일부가 손상되어 기본값으로 되돌렸습니다.";
// When no last-good copy could be taken (a nearly full disk): a damaged save would be lost.
constexpr const char* kNoBackupToast =
    "저장 파일의 백업을 만들지 못했습니다. 기기의 저장 공간을 확인해 주세요.";
constexpr const char* kSaveLogSetAsideToast =
    "최근 저장 기록이 손상되어 마지막으로 확인된 저장으로 불러왔습니다.";
// The word the player types to confirm a reset of the saved game.
constexpr const char* kResetWord = "Llsrwj";
// Build index of the restart scene, through which a reset passes.
constexpr int kRestartSceneIndex = 2;

// The menu button sound, until the shared interface manager plays it.
void uiBtnSound(toolkit::SoundManager* sound) {
    if (sound) sound->callSound("SoundBank", "UI_menuBtn");
}

}  // namespace

// ---- set-up and teardown

void GameManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    isResetting = false;

    engine::Time& time = engine::time();
    time.targetFrameRate = 60;
    time.neverSleep = true;

    model().changed.add([this](const Changes& c) { onModelChanged(c); }, this);
    if (ModelHost* host = hostOrNull()) {
        host->census.add([this](FieldCensus& field) { field.chickensOnField = chickensOnField(); },
                         this);
        host->stepped.add(
            [this](const FrameStep& step) {
                if (BuffOffers* offers = buffs.get()) offers->follow(step.buffs);
            },
            this);
    }

    Hud* display = hud.get();
    if (HudPools* field = pools.get()) {
        field->eggCountChange().add([this] { onEggCountChanged(); }, this);
        if (display) display->showEggGauge();
        field->chickenCountChange().add([this] { onChickenCountChanged(); }, this);
        if (display) display->showChickenGauge();
    }

    if (TycoonDataManager* books = ledger.get(); books && display) display->followLedger(*books);

    uiUpdate();
    if (BuffOffers* offers = buffs.get()) offers->resumeAtSetUp();

    soundswitches::applySaved(model(), sound.get(), bgmSource.get());

    isEggInLock = false;
    // Until the tutorial is built there is no tutorial object, and a tutorial that cannot run
    // must not hold the basket shut or withhold the offline earnings.
    setTutorial(model().tutorialPending() && tutorialObj);
    if (tutorialRunning()) {
        engine::log().debug("튜토리얼을 시작합니다");
        isEggInLock = true;
        tutorialObj->setActive(true);
    }

    if (OfflineEarnings* earnings = offline.get()) earnings->checkin();
}

void GameManager::start() {
    if (!isRegistered()) return;
    // One notice at a time, the biggest loss first.
    const char* notice = nullptr;
    switch (saves().recovery()) {
        case engine::SaveRecovery::RestoredFromCopy:
            notice = kSaveRestoredToast;
            break;
        case engine::SaveRecovery::StartedEmpty:
            notice = kSaveLostToast;
            break;
        case engine::SaveRecovery::LogSetAside:
            notice = kSaveLogSetAsideToast;
            break;
        case engine::SaveRecovery::None:
            break;
    }
    if (!notice && saves().damagedValues() > 0) notice = kSaveValueRepairedToast;
    // A farm with no last-good copy beside it gets one now; the player hears when it cannot be
    // taken.
    if (!saves().ensureLastGoodCopy() && !notice) notice = kNoBackupToast;
    if (notice) toolkit::showToast(notice);
}

void GameManager::ResetInstance() {
    const bool registered = isRegistered();
    SingletonSetting::ResetInstance();
    // A rejected duplicate going away must not take the real controller's pools with it.
    if (!registered) return;
    dropFieldPools(fieldPools);
}

void GameManager::onModelChanged(const Changes& c) {
    // A bigger field: the display and the gauges look at the new maximum, and so does everyone
    // who watches the pools' counts (the buy button).
    if (c.has(Changes::FieldMax)) {
        uiUpdate();
        if (HudPools* field = pools.get()) {
            field->eggCountChange()();
            field->chickenCountChange()();
        }
    }
    if (c.has(Changes::Made) && model().anyCollectionClaimable()) setCollectionAlert(true);
}

void GameManager::setTutorial(bool on) {
    model().setTutorialRunning(on);
}

bool GameManager::tutorialRunning() const {
    const FarmModel* m = modelOrNull();
    return m && m->tutorialRunning();
}

void GameManager::setOutEggChickenBuff(bool on) {
    model().setFastLaying(on);
}

bool GameManager::fastLaying() const {
    const FarmModel* m = modelOrNull();
    return m && m->fastLaying();
}

// ---- head-up display

void GameManager::onEggCountChanged() {
    isEggLock = eggsOnField() >= model().maxEggField();
    if (Hud* display = hud.get()) display->showEggCount();
}

void GameManager::onChickenCountChanged() {
    isChickenUnlock = chickensOnField() < model().maxChickenField();
    if (Hud* display = hud.get()) display->showChickenCount();
}

int GameManager::eggsOnField() const {
    const HudPools* field = pools.get();
    return field ? field->eggCount() : 0;
}

int GameManager::chickensOnField() const {
    const HudPools* field = pools.get();
    return field ? field->chickenCount() : 0;
}

void GameManager::uiUpdate() {
    if (Hud* display = hud.get()) display->showCounters();
    isEggLock = eggsOnField() >= model().maxEggField();
    isChickenUnlock = chickensOnField() < model().maxChickenField();
}

void GameManager::setLabAlert(bool on) {
    if (Hud* display = hud.get()) display->setBadge(Hud::Badge::Shop, on);
}

void GameManager::setUpgradeAlert(bool on) {
    if (Hud* display = hud.get()) display->setBadge(Hud::Badge::Upgrade, on);
}

void GameManager::setCollectionAlert(bool on) {
    if (Hud* display = hud.get()) display->setBadge(Hud::Badge::Collection, on);
}

void GameManager::setQuestAlert(bool on) {
    if (Hud* display = hud.get()) display->setBadge(Hud::Badge::Quest, on);
}

// ---- input lock

void GameManager::inputLockOn() {
    // Release held buttons first, or a held buy button would go on buying under a popup.
    toolkit::OnClickButtonSystem::stopBtn();
    if (toolkit::InputClickSystem2D* touches = input.get()) touches->isInputLock = true;
}

void GameManager::inputLockOff() {
    if (toolkit::InputClickSystem2D* touches = input.get()) touches->isInputLock = false;
}

// ---- flying icons

engine::Transform* GameManager::basket() const {
    return fieldcalls::tranOf(eggBasketTran);
}

EggFloorInputReceive* GameManager::eggFloor() const {
    return eggFloorReceive.get();
}

void GameManager::flyRewardIcons(DroneKind kind, int count, float time, engine::Transform* from) {
    Hud* display = hud.get();
    if (!display) return;
    const Hud::Counter counter = kind == DroneKind::Gold   ? Hud::Counter::Gold
                                 : kind == DroneKind::Rare ? Hud::Counter::Gems
                                                           : Hud::Counter::Eggs;
    display->flyIcons(counter, count, time, from, true);
}

void GameManager::coinThrow(int count, float time, engine::Transform* targetTran,
                            bool isTargetStart) {
    if (Hud* display = hud.get())
        display->flyIcons(Hud::Counter::Gold, count, time, targetTran, isTargetStart);
}

void GameManager::eggThrow(int count, float time, engine::Transform* targetTran,
                           bool isTargetStart) {
    if (Hud* display = hud.get())
        display->flyIcons(Hud::Counter::Eggs, count, time, targetTran, isTargetStart);
}

// ---- sound switches

void GameManager::toggleMuteBGM(bool isMute) {
    soundswitches::set(model(), sound.get(), SoundSwitch::Music, isMute);
}

void GameManager::toggleMuteEFFECT(bool isMute) {
    soundswitches::set(model(), sound.get(), SoundSwitch::Effects, isMute);
}

// ---- reset and review

void GameManager::resetSave() {
    const std::string typed = resetText ? resetText->text() : std::string();
    if (typed == kResetWord) {
        isResetting = true;
        // One commit, the model's wipe of every farm file, the event menu's included: a reset
        // killed half way leaves the old game whole.
        model().wipeSaves();
        engine::Engine::current().scenes().loadScene(kRestartSceneIndex);
    }
    engine::log().debug(typed);
}

void GameManager::reviewCall() {
    uiBtnSound(sound.get());
    engine::log().debug("리뷰 사이트 주소 열어주세요");
    // The device logs the link and opens it only where links are on (never headless).
    engine::device().openLink(storePage);
}

// ---- focus and exit

void GameManager::stampBuffTimes() {
    // The running buffs live in the farm's model; it writes their seconds left in one commit.
    if (FarmModel* m = modelOrNull()) m->stampBuffTimes();
}

void GameManager::onApplicationFocus(bool focused) {
    // After a reset the files are gone for good; writing now would bring GameSystem back.
    if (!isRegistered() || isResetting) return;
    stampBuffTimes();
    // The copy is taken as the game goes away; the player hears on return when it failed.
    if (focused && !saves().lastGoodCopyProblem().empty()) toolkit::showToast(kNoBackupToast);
    if (OfflineEarnings* earnings = offline.get()) {
        if (focused)
            earnings->checkin();
        else
            earnings->leave();
    }
}

void GameManager::onApplicationQuit() {
    if (!isRegistered() || isResetting) return;
    stampBuffTimes();
    if (OfflineEarnings* earnings = offline.get()) earnings->quit();
}

// ---- chickens

namespace {
void chickenSound(toolkit::SoundManager* sound) {
    if (sound) sound->callSound("SoundBank", "CK_idle");
}
}  // namespace

ChickenOutcome GameManager::buyChicken() {
    // The model answers every refusal; the field follows the books.
    const ChickenOutcome bought = model().buyChicken();
    if (!bought) return bought;
    if (MergeDataManager* chickens = spawner.get()) chickens->CreateChicken(bought.tag);
    chickenSound(sound.get());
    return bought;
}

}  // namespace farm
