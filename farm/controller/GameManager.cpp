#include "farm/controller/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "data/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "farm/controller/HudPools.h"
#include "farm/controller/SoundSwitches.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/field/FieldCalls.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/model/Amounts.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"
#include "toolkit/util/Utility.h"

namespace farm {

namespace {

using engine::saves;

using engine::now;

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

// At least two digits, zero-padded, the sign in front: 5 -> "05", -5 -> "-05".
std::string pad2(std::int64_t v) {
    const bool negative = v < 0;
    // Through unsigned so the lowest value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string units(std::int64_t value) {
    return toolkit::Utility::costLongToString(value, 10000);
}

// The menu button sound, until the shared interface manager plays it.
void uiBtnSound() {
    if (toolkit::SoundManager* sound = toolkit::SoundManager::Instance())
        sound->callSound("SoundBank", "UI_menuBtn");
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
    if (ModelHost* host = ModelHost::Existing()) {
        host->census.add(
            [](FieldCensus& field) { field.chickensOnField = HudPools::chickenCount(); }, this);
        host->stepped.add([this](const FrameStep& step) { followBuffs(step.buffs); }, this);
    }

    HudPools::eggCountChange().add([this] { onEggCountChanged(); }, this);
    applyGauge(eggCountSlider.get(), eggCountIBg.get(), HudPools::eggCount(),
               model().maxEggField());
    HudPools::chickenCountChange().add([this] { onChickenCountChanged(); }, this);
    applyGauge(chickenCountSlider.get(), chickenCountIBg.get(), HudPools::chickenCount(),
               model().maxChickenField());

    if (TycoonDataManager* ledger = TycoonDataManager::Instance()) {
        ledger->goldChangeCall.add([this](std::int64_t v) { setText(goldText, units(v)); }, this);
        ledger->rareChangeCall.add([this](std::int64_t v) { setText(rareText, units(v)); }, this);
        ledger->totalEggChangeCall.add(
            [this](std::int32_t v) { setText(eggTotalAmount, units(v)); }, this);
    }

    uiUpdate();
    readBuffTimes();

    soundswitches::applySaved(model(), bgmSource.get());

    isEggInLock = false;
    // Until the tutorial is built there is no tutorial object, and a tutorial that cannot run
    // must not hold the basket shut or withhold the offline earnings.
    setTutorial(saves().getBool(GameSystemTag, kTutorialKey, true) && tutorialObj);
    if (isTutorial) {
        engine::log().debug("튜토리얼을 시작합니다");
        isEggInLock = true;
        tutorialObj->setActive(true);
    }

    checkinReward();

    if (toolkit::OnClickButtonSystem* button = autoMergeBtn.get())
        button->btnAction = [self = engine::Ref<GameManager>(this)] {
            if (GameManager* gm = self.get()) gm->autoMerge();
        };
}

void GameManager::readBuffTimes() {
    auto& s = saves();
    outEggChickenBuffTime = s.getFloat(GameSystemTag, kOutEggBuffKey, 0);
    putEggBuffTime = s.getFloat(GameSystemTag, kPutEggBuffKey, 0);
    const engine::DateTime t = now();
    // The saved end minus the device clock, within the cool-down's own length: a clock set back
    // must not lock the gem reward for longer.
    rareRewardTime = static_cast<float>(
        std::clamp(s.getDateTime(GameSystemTag, kRareRewardKey, t).secondsSince(t), 0.0,
                   static_cast<double>(buffs::kRareRewardCooldown)));
    if (resumeBuffs) resumeBuffs(*this);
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
    HudPools::resetAll();
}

void GameManager::onModelChanged(const Changes& c) {
    // A bigger field: the display and the gauges look at the new maximum, and so does everyone
    // who watches the pools' counts (the buy button).
    if (c.has(Changes::FieldMax)) {
        uiUpdate();
        HudPools::eggCountChange()();
        HudPools::chickenCountChange()();
    }
    if (c.has(Changes::Made) && model().anyCollectionClaimable()) setCollectionAlert(true);
}

void GameManager::setTutorial(bool on) {
    isTutorial = on;
    model().setTutorialRunning(on);
}

void GameManager::setOutEggChickenBuff(bool on) {
    model().setFastLaying(on);
}

bool GameManager::fastLaying() const {
    const FarmModel* m = modelOrNull();
    return m && m->fastLaying();
}

bool GameManager::IsOnPutEggBuff() const {
    const FarmModel* m = modelOrNull();
    return m && m->buffRunning(Buff::AutoEggInput);
}

bool GameManager::IsOnOutEggChickenBuff() const {
    return fastLaying();
}

bool GameManager::IsRareReward() const {
    const FarmModel* m = modelOrNull();
    return m && m->buffRunning(Buff::RareReward);
}

// ---- head-up display

void GameManager::applyGauge(engine::Slider* slider, engine::Animator* bg, int active, int max) {
    // An empty field maximum counts as full: nothing more fits.
    const float fill =
        max > 0 ? std::min(1.0f, static_cast<float>(active) / static_cast<float>(max)) : 1.0f;
    if (slider) slider->setValue(fill);
    if (bg) bg->setBool("Warning", fill == 1.0f);
}

void GameManager::onEggCountChanged() {
    const int active = HudPools::eggCount();
    const int max = model().maxEggField();
    setText(eggCountText, std::to_string(active) + "/" + std::to_string(max));
    isEggLock = active >= max;
    applyGauge(eggCountSlider.get(), eggCountIBg.get(), active, max);
}

void GameManager::onChickenCountChanged() {
    const int active = HudPools::chickenCount();
    const int max = model().maxChickenField();
    setText(chickenCountText, pad2(active) + "/" + pad2(max));
    isChickenUnlock = active < max;
    applyGauge(chickenCountSlider.get(), chickenCountIBg.get(), active, max);
}

void GameManager::uiUpdate() {
    const FarmModel& m = model();
    setText(goldText, units(m.gold()));
    setText(rareText, units(m.gems()));
    setText(eggTotalAmount, units(m.eggs()));
    const int eggs = HudPools::eggCount(), maxEggs = model().maxEggField();
    const int chickens = HudPools::chickenCount(), maxChickens = model().maxChickenField();
    setText(eggCountText, std::to_string(eggs) + "/" + std::to_string(maxEggs));
    setText(chickenCountText, pad2(chickens) + "/" + pad2(maxChickens));
    isEggLock = eggs >= maxEggs;
    isChickenUnlock = chickens < maxChickens;
}

bool GameManager::IsChickenBtnUnLock() {
    isChickenUnlock = HudPools::chickenCount() < model().maxChickenField();
    return isChickenUnlock;
}

engine::AudioSource* GameManager::BgmSource() const {
    return bgmSource.get();
}

namespace {
void showBadge(const engine::Ref<engine::GameObject>& badge, bool on) {
    engine::GameObject* go = badge.get();
    if (go && go->activeSelf() != on) go->setActive(on);
}
}  // namespace

void GameManager::setLabAlert(bool on) {
    showBadge(labAlert, on);
}

void GameManager::setUpgradeAlert(bool on) {
    showBadge(upgradeAlert, on);
}

void GameManager::setCollectionAlert(bool on) {
    showBadge(collectionAlert, on);
}

void GameManager::setQuestAlert(bool on) {
    showBadge(questAlert, on);
}

// ---- input lock

void GameManager::inputLockOn() {
    // Release held buttons first, or a held buy button would go on buying under a popup.
    toolkit::OnClickButtonSystem::stopBtn();
    if (toolkit::InputClickSystem2D* input = toolkit::InputClickSystem2D::Instance())
        input->isInputLock = true;
}

void GameManager::inputLockOff() {
    if (toolkit::InputClickSystem2D* input = toolkit::InputClickSystem2D::Instance())
        input->isInputLock = false;
}

// ---- flying icons

namespace {
using ThrowCall = void (toolkit::ParticleManager::*)(int, float, engine::Transform*,
                                                     engine::Transform*);

void throwIcons(ThrowCall call, int count, float time,
                const engine::Ref<engine::GameObject>& counterObj, engine::Transform* target,
                bool isTargetStart) {
    toolkit::ParticleManager* fx = toolkit::ParticleManager::Instance();
    engine::GameObject* go = counterObj.get();
    if (!fx || !go || go->destroying()) return;
    engine::Transform* counter = &go->transform();
    if (isTargetStart)
        (fx->*call)(count, time, target, counter);
    else
        (fx->*call)(count, time, counter, target);
}
}  // namespace

engine::Transform* GameManager::basket() const {
    return fieldcalls::tranOf(eggBasketTran);
}

EggFloorInputReceive* GameManager::eggFloor() const {
    return eggFloorReceive.get();
}

void GameManager::flyRewardIcons(DroneKind kind, int count, float time, engine::Transform* from) {
    switch (kind) {
        case DroneKind::Gold:
            coinThrow(count, time, from, true);
            break;
        case DroneKind::Rare:
            rareThrow(count, time, from, true);
            break;
        case DroneKind::Egg:
            eggThrow(count, time, from, true);
            break;
    }
}

void GameManager::coinThrow(int count, float time, engine::Transform* targetTran,
                            bool isTargetStart) {
    throwIcons(&toolkit::ParticleManager::coinThrowEffectCall, count, time, coinCostTran,
               targetTran, isTargetStart);
}

void GameManager::eggThrow(int count, float time, engine::Transform* targetTran,
                           bool isTargetStart) {
    throwIcons(&toolkit::ParticleManager::eggThrowEffectCall, count, time, eggCostTran, targetTran,
               isTargetStart);
}

void GameManager::rareThrow(int count, float time, engine::Transform* targetTran,
                            bool isTargetStart) {
    throwIcons(&toolkit::ParticleManager::rareThrowEffectCall, count, time, rareCostTran,
               targetTran, isTargetStart);
}

// ---- sound switches

void GameManager::toggleMuteBGM(bool isMute) {
    soundswitches::set(model(), SoundSwitch::Music, isMute);
}

void GameManager::toggleMuteEFFECT(bool isMute) {
    soundswitches::set(model(), SoundSwitch::Effects, isMute);
}

// ---- reset and review

void GameManager::resetSave() {
    const std::string typed = resetText ? resetText->text() : std::string();
    if (typed == kResetWord) {
        isResetting = true;
        // One commit, the model's wipe: a reset killed half way leaves the old game whole.
        model().wipeSaves([this](engine::SaveStore&) {
            if (eventMenuResetSave) eventMenuResetSave();
        });
        engine::Engine::current().scenes().loadScene(kRestartSceneIndex);
    }
    engine::log().debug(typed);
}

void GameManager::reviewCall() {
    uiBtnSound();
    engine::log().debug("리뷰 사이트 주소 열어주세요");
    // The device logs the link and opens it only where links are on (never headless).
    engine::device().openLink(storePage);
}

// ---- focus, exit and offline earnings

void GameManager::stampBuffTimes() {
    // The running buffs live in the farm's model; it writes their seconds left in one commit.
    if (FarmModel* m = modelOrNull()) m->stampBuffTimes();
}

void GameManager::stampTimeReward() {
    if (FarmModel* m = modelOrNull()) m->stampTimeAway();
}

void GameManager::onApplicationFocus(bool focused) {
    // After a reset the files are gone for good; writing now would bring GameSystem back.
    if (!isRegistered() || isResetting) return;
    stampBuffTimes();
    // The copy is taken as the game goes away; the player hears on return when it failed.
    if (focused && !saves().lastGoodCopyProblem().empty()) toolkit::showToast(kNoBackupToast);
    if (focused)
        checkinReward();
    else if (!isLoginReward)
        stampTimeReward();
}

void GameManager::onApplicationQuit() {
    if (!isRegistered() || isResetting) return;
    stampBuffTimes();
    stampTimeReward();
}

void GameManager::checkinReward() {
    if (isTutorial) return;
    // The model measures the time away and keeps the offer; each button takes it in one commit
    // (the gold and the new stamp together), so a kill between the two cannot pay twice.
    const OfflineOffer offer = model().offerOfflineGift();
    if (!offer.pending) return;
    isLoginReward = true;

    OfflineReward reward;
    reward.minutes = offer.minutes;
    reward.amount = offer.amount;
    reward.adAmount = offer.adAmount;
    const engine::Ref<GameManager> self(this);
    auto take = [self](bool doubled) {
        GameManager* gm = self.get();
        if (FarmModel* m = gm ? gm->modelOrNull() : nullptr) m->takeOfflineGift(doubled);
    };
    reward.basic = [take] { take(false); };
    reward.ad = [take] { take(true); };
    reward.close = [self] {
        if (GameManager* gm = self.get()) {
            // Closed without taking it: the time away is stamped as spent all the same.
            if (FarmModel* m = gm->modelOrNull(); m && m->offlineOffer().pending)
                m->stampTimeAway();
            gm->isLoginReward = false;
        }
    };
    if (offlineRewardPopup) {
        offlineRewardPopup(reward);
        return;
    }
    // No gift popup yet: nothing is granted, and the time is stamped as if it had been closed,
    // so the same absence is not offered again.
    reward.close();
}

// ---- chickens

namespace {
void chickenSound() {
    if (toolkit::SoundManager* sound = toolkit::SoundManager::Instance())
        sound->callSound("SoundBank", "CK_idle");
}
}  // namespace

ChickenOutcome GameManager::buyChicken() {
    // The model answers every refusal; the field follows the books.
    const ChickenOutcome bought = model().buyChicken();
    if (!bought) return bought;
    if (MergeDataManager* spawner = MergeDataManager::Instance())
        spawner->CreateChicken(bought.tag);
    chickenSound();
    return bought;
}

bool GameManager::createChicken(int num, engine::Transform* pivotTran) {
    FarmModel& m = model();
    if (num <= 0) num = m.chickenTable() ? m.chickenTable()->getLv(m.drawChickenKind()) : -1;
    const ChickenOutcome added = m.addChicken(num);
    if (!added) return false;
    if (MergeDataManager* spawner = MergeDataManager::Instance())
        spawner->CreateChicken(added.level, pivotTran);
    chickenSound();
    return true;
}

}  // namespace farm
