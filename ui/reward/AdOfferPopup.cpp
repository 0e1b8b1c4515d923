#include "ui/reward/AdOfferPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "toolkit/ads/AdSystem.h"
#include "ui/common/UIManager.h"

namespace ui {

void AdOfferPopup::init() {
    if (toolkit::AdSystem* ads = ctx().ads.get()) ads->rewardCallBackSetting(rewardTag, *this);
    if (!showing()) gameObject().setActive(false);
}

bool AdOfferPopup::showing() const {
    // Hidden at scene start until init has run: only an offer made since counts.
    return gameObject().activeSelf() && offerOpen_;
}

void AdOfferPopup::open() {
    if (UIManager* manager = ctx().screens.get()) manager->onBG();
    offerOpen_ = true;
    // Over every popup opened before it, as the back key expects (it closes this one first).
    transform().setAsLastSibling();
    gameObject().setActive(true);
}

void AdOfferPopup::hide() {
    offerOpen_ = false;
    gameObject().setActive(false);
}

void AdOfferPopup::dismiss() {
    isRewarding = false;
    if (UIManager* manager = ctx().screens.get()) {
        manager->uiBackBtnSound();
        manager->offBG();
    }
    hide();
}

bool AdOfferPopup::requestAd(bool withSound) {
    if (isRewarding) return false;
    if (withSound)
        if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    isReward = false;
    isRewarding = true;
    if (toolkit::AdSystem* ads = ctx().ads.get()) ads->showRewardVideo(rewardTag);
    return true;
}

void AdOfferPopup::HandleUserEarnedReward(const engine::AdReward& args) {
    logEarned(args);
    isReward = true;
}

void AdOfferPopup::logEarned(const engine::AdReward& args) {
    engine::log().debug("리워드 왔어요" + args.type);
}

void AdOfferPopup::HandleRewardedAdClosed() {
    // On a grant isRewarding stays set; the derived popup's closing clears it. Otherwise it is
    // cleared here so the player can try again.
    if (isReward)
        grantAdReward();
    else
        isRewarding = false;
}

}  // namespace ui
