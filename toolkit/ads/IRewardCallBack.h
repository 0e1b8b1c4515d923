#pragma once
// A listener of one reward tag's videos (the reward popups). The bridge calls it on the game
// thread. A listener should note the reward in HandleUserEarnedReward and grant it in
// HandleRewardedAdClosed, so a video closed early grants nothing.
#include "engine/ads/AdsProvider.h"

namespace toolkit {

class IRewardCallBack {
  public:
    virtual ~IRewardCallBack() = default;
    virtual void Reload() = 0;
    virtual void HandleRewardedAdLoaded() = 0;
    virtual void HandleRewardedAdFailedToLoad() = 0;
    virtual void HandleRewardedAdOpening() = 0;
    virtual void HandleRewardedAdFailedToShow(const engine::AdError& args) = 0;
    virtual void HandleUserEarnedReward(const engine::AdReward& args) = 0;
    virtual void HandleRewardedAdClosed() = 0;
};

}  // namespace toolkit
