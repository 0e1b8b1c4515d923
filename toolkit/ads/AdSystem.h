#pragma once
// The bridge between the game and the advertising provider. At set-up it initialises the
// provider, puts up the bottom banner and pre-loads one rewarded video per configured reward
// tag. A reward popup registers as its tag's listener and asks for the video; the bridge pauses
// the music while it plays, passes every event on to the listener, toasts the failures and loads
// the next video when one closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsProvider.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedDict.h"
#include "toolkit/ads/AdsConfig.h"
#include "toolkit/ads/IRewardCallBack.h"
#include "toolkit/singleton/Singleton.h"

namespace toolkit {

class AdSystem : public SingletonSetting<AdSystem> {
  public:
    using AdSet = toolkit::AdSet;

    // One tag's listener slot; any callback may be empty.
    struct RewardCallBack {
        std::string rewardTag;
        std::function<void()> ReloadCall;
        std::function<void()> HandleRewardedAdLoadedCall;
        std::function<void()> HandleRewardedAdFailedToLoadCall;
        std::function<void()> HandleRewardedAdOpeningCall;
        std::function<void(const engine::AdError&)> HandleRewardedAdFailedToShowCall;
        std::function<void(const engine::AdReward&)> HandleUserEarnedRewardCall;
        std::function<void()> HandleRewardedAdClosedCall;
    };

    // Texts the player sees.
    static constexpr const char* kNotReadyToast = "광고가 준비중입니다. 잠시후 다시 시도해주세요.";
    static constexpr const char* kLoadFailedToast =
        "네트워크 이상이거나 광고가 로드되지 않았습니다.";
    static constexpr const char* kShowFailedToast =
        "네트워크 이상이거나 광고가 준비되지 않았습니다.";

    // The music to pause while a video plays (set by the scene; may be empty).
    engine::Ref<engine::AudioSource> musicSource;

    // ---- configuration (copied from AdsConfig at set-up)
    std::vector<AdSet> adSetList;
    std::string AdBannerID;
    bool isTest = false;
    std::string deviceId;
    std::string testAppId;
    std::string testRewardUnitId;

    void AwakeAfter() override;

    // Makes the object the tag's listener (its seven operations replace the slot's callbacks);
    // an unlisted tag is ignored. A listener that is a scene object is no longer called once
    // the engine has freed it.
    void rewardCallBackSetting(const std::string& rewardTag, IRewardCallBack& rewardCallBack);
    void showRewardVideo(const std::string& rewardTag);
    // rewardCallBackSetting then showRewardVideo, for a listed tag only.
    void rewardResetCallShow(const std::string& rewardTag, IRewardCallBack& rewardCallBack);
    // Starts loading a fresh video for a listed tag; it replaces the tag's current one.
    void rewardLoad(const std::string& rewardTag, bool testUnit);

    // ---- reads
    const AdSet& UseAdSet() const { return useAdSet; }
    const engine::OrderedDict<std::shared_ptr<engine::RewardedAd>>& RewardLoadDic() const {
        return rewardLoadDic;
    }
    const RewardCallBack* rewardCallBack(const std::string& rewardTag) const {
        return rewardCallBackDic.find(rewardTag);
    }
    engine::BannerView* banner() const { return bannerView.get(); }

  private:
    void bindEvents(const std::string& rewardTag, engine::RewardedAd& ad);
    void handleLoaded(const std::string& rewardTag);
    void handleFailedToLoad(const std::string& rewardTag, const engine::AdError& error);
    void handleOpening(const std::string& rewardTag);
    void handleFailedToShow(const std::string& rewardTag, const engine::AdError& error);
    void handleUserEarnedReward(const std::string& rewardTag, const engine::AdReward& reward);
    void handleClosed(const std::string& rewardTag);

    AdSet useAdSet;
    engine::OrderedDict<std::shared_ptr<engine::RewardedAd>> rewardLoadDic;
    engine::OrderedDict<RewardCallBack> rewardCallBackDic;
    std::shared_ptr<engine::BannerView> bannerView;
};

}  // namespace toolkit
