#pragma once
// What every popup that offers a reward for a rewarded video shares: it registers with the ad
// bridge under its tag at set-up, asks for the video once per press, notes the reward when the
// bridge reports it earned and grants it only when the video closes, so a video closed early
// grants nothing and leaves the popup open.
//
// A popup stands active below its InitParent when the scene starts, so its init runs; init then
// hides it until the first offer.
#include <string>

#include "engine/core/Component.h"
#include "toolkit/ads/IRewardCallBack.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/common/UiContext.h"

namespace ui {

class AdOfferPopup : public engine::Component,
                     public toolkit::I_Init,
                     public toolkit::IRewardCallBack,
                     public UsesUiContext {
  public:
    std::string rewardTag;     // the ad bridge's placement key
    bool isReward = false;     // the current request's video reported the reward earned
    bool isRewarding = false;  // a request is under way; further presses are ignored

    void init() override;

    void Reload() override { isRewarding = false; }
    void HandleRewardedAdLoaded() override {}
    void HandleRewardedAdFailedToLoad() override {}
    void HandleRewardedAdOpening() override {}
    void HandleRewardedAdFailedToShow(const engine::AdError&) override {}
    void HandleUserEarnedReward(const engine::AdReward& args) override;
    void HandleRewardedAdClosed() override;

    bool showing() const;

  protected:
    // Dims the screen, locks the field and shows the popup.
    void open();
    // Hides it (the caller undims).
    void hide();
    // Closed by the player: the back sound, the screen undimmed, the request dropped, hidden.
    void dismiss();
    // The video request of an ad button; false when one is already under way.
    bool requestAd(bool withSound);
    // The reward of a watched video; the popup closes itself.
    virtual void grantAdReward() = 0;
    virtual void logEarned(const engine::AdReward& args);

  private:
    bool offerOpen_ = false;
};

}  // namespace ui
