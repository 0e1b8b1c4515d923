/*
 * Routes the farm's offers to their popups and switches the one background they share. Each offer
 * handler passes the amounts and callbacks of its offer to a popup. When that popup is missing,
 * offline earnings are closed, a drone or a rare box falls back to its basic choice, and a buff
 * offer is dropped. Offline earnings can arrive before start, so they wait in pendingGift_ until
 * ready_ is set; ResetInstance discards one still waiting.
 */
#include "ui/common/UIManager.h"

#include "engine/core/Engine.h"
#include "farm/controller/GameManager.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/chickens/ChickenListItem.h"
#include "ui/chickens/RandomChickenBoxPopup.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"

namespace ui {

namespace {

// An object already in the wanted state is left alone, so a second onBG or offBG in a row does not
// switch the background again.
void show(const engine::Ref<engine::GameObject>& ref, bool on) {
    engine::GameObject* go = ref.get();
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

void UIManager::onBG() {
    if (farm::GameManager* gm = ctx().controller.get()) gm->inputLockOn();
    show(bgImage, true);
}

void UIManager::offBG() {
    if (farm::GameManager* gm = ctx().controller.get()) gm->inputLockOff();
    show(bgImage, false);
}

void UIManager::uiBtnSound() {
    ctx().playSound("UI_menuBtn");
}

void UIManager::uiBackBtnSound() {
    ctx().playSound("UI_backBtn");
}

void UIManager::reviewCallPopupOn() {
    onBG();
    // Moved behind its siblings in the order before it shows, so it is drawn over the popups
    // beside it.
    if (engine::GameObject* go = reviewCallPopup.get()) go->transform().setAsLastSibling();
    show(reviewCallPopup, true);
}

void UIManager::reviewCallPopupOff() {
    uiBackBtnSound();
    offBG();
    show(reviewCallPopup, false);
}

void UIManager::offlineGift(const farm::OfflineReward& reward) {
    if (ready_) {
        showGift(reward);
        return;
    }
    // There is room for one early offer: a second one before start replaces the first.
    pendingGift_ = reward;
}

void UIManager::showGift(const farm::OfflineReward& reward) {
    DroneItemPopup* popup = GiftPopup();
    if (!popup) {
        // Nowhere to offer it: stamp the time as a closed popup would, so it is not offered again.
        engine::log().warning("offline earnings: no gift popup");
        if (reward.close) reward.close();
        return;
    }
    // The content pointer may be null, so an empty text goes in its place.
    popup->setData(DroneKind::Gold, reward.amount, reward.adAmount, reward.basic, reward.ad,
                   reward.close, reward.content ? reward.content : "", reward.multiplier);
}

void UIManager::buffOffer(const farm::BuffOffer& offer) {
    UIManager* manager = this;
    if (offer.buff == farm::Buff::RareReward) {
        if (ui::RareRewardPopup* popup = manager->RareRewardPopup())
            popup->setBuffData(offer.sliderValue, offer.content, offer.adCall, offer.gemCall,
                               offer.gemReady);
        return;
    }
    // Whatever is neither RareReward nor AutoEggInput lands on the out-egg popup, so a new kind of
    // buff needs its own case here.
    BuffPopup* popup = offer.buff == farm::Buff::AutoEggInput ? manager->AutoPuteggBuffPopup()
                                                              : manager->OutEggChickenBuffPopup();
    if (popup)
        popup->setBuffData(offer.sliderValue, offer.content, offer.adCall, offer.gemCall,
                           offer.gemReady);
}

void UIManager::droneOffer(const farm::DroneOffer& offer) {
    DroneItemPopup* popup = DronePopup();
    if (!popup) {
        // Nowhere to offer it: the plain gift, as the basic button would.
        if (offer.basicGrant) offer.basicGrant();
        // Called even when there was no gift to grant, because no popup exists that could call it
        // on closing.
        if (offer.resume) offer.resume();
        return;
    }
    popup->setData(offer.kind, offer.basic, offer.ad, offer.basicGrant, offer.adGrant, offer.resume,
                   "", 0);
}

void UIManager::rareBoxOffer(const farm::RareBoxOffer& offer) {
    RandomChickenBoxPopup* popup = RandomChickenPopup();
    if (!popup) {
        if (offer.basicChoice) offer.basicChoice();
        return;
    }
    popup->setData(offer.basicLv, offer.rareLv, offer.basicChoice, offer.rareChoice);
}

void UIManager::start() {
    ready_ = true;
    if (!isRegistered() || !pendingGift_) return;
    // Taken out and cleared before it is shown, so the same earnings cannot be offered a second
    // time.
    const farm::OfflineReward reward = std::move(*pendingGift_);
    pendingGift_.reset();
    showGift(reward);
}

void UIManager::ResetInstance() {
    // Read first, so the answer does not depend on what the base reset does to the registration.
    // An instance that is not the registered one leaves early and does not touch the shared row
    // pool.
    const bool registered = isRegistered();
    SingletonSetting::ResetInstance();
    if (!registered) return;
    pendingGift_.reset();
    // The chicken lists' pooled items go with the scene.
    if (auto* rows = ctx().chickenRows.get()) rows->ResetInstance();
}

}  // namespace ui
