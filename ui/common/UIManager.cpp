#include "ui/common/UIManager.h"

#include "engine/core/Engine.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/sound/SoundManager.h"
#include "ui/reward/DroneItemPopup.h"

namespace ui {

namespace {

void playUiSound(const char* tag) {
    if (toolkit::SoundManager* sound = toolkit::SoundManager::Instance())
        sound->callSound("SoundBank", tag);
}

void show(const engine::Ref<engine::GameObject>& ref, bool on) {
    engine::GameObject* go = ref.get();
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

void UIManager::onBG() {
    if (farm::GameManager* gm = farm::GameManager::Instance()) gm->inputLockOn();
    show(bgImage, true);
}

void UIManager::offBG() {
    if (farm::GameManager* gm = farm::GameManager::Instance()) gm->inputLockOff();
    show(bgImage, false);
}

void UIManager::uiBtnSound() {
    playUiSound("UI_menuBtn");
}

void UIManager::uiBackBtnSound() {
    playUiSound("UI_backBtn");
}

void UIManager::reviewCallPopupOn() {
    onBG();
    if (engine::GameObject* go = reviewCallPopup.get()) go->transform().setAsLastSibling();
    show(reviewCallPopup, true);
}

void UIManager::reviewCallPopupOff() {
    uiBackBtnSound();
    offBG();
    show(reviewCallPopup, false);
}

void UIManager::offlineGift(const farm::GameManager::OfflineReward& reward) {
    UIManager* manager = Existing();
    if (manager && manager->ready_) {
        manager->showGift(reward);
        return;
    }
    pendingGift_ = reward;
}

void UIManager::showGift(const farm::GameManager::OfflineReward& reward) {
    DroneItemPopup* popup = GiftPopup();
    if (!popup) {
        // Nowhere to offer it: stamp the time as a closed popup would, so it is not offered again.
        engine::log().warning("offline earnings: no gift popup");
        if (reward.close) reward.close();
        return;
    }
    popup->setData(DroneKind::Gold, reward.amount, reward.adAmount, reward.basic, reward.ad,
                   reward.close, reward.content ? reward.content : "", reward.multiplier);
}

void UIManager::start() {
    ready_ = true;
    if (!isRegistered() || !pendingGift_) return;
    const farm::GameManager::OfflineReward reward = std::move(*pendingGift_);
    pendingGift_.reset();
    showGift(reward);
}

void UIManager::ResetInstance() {
    const bool registered = isRegistered();
    SingletonSetting::ResetInstance();
    if (!registered) return;
    pendingGift_.reset();
}

}  // namespace ui
