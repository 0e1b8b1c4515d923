/*
 * Runs rewarded videos from two tables keyed by reward tag: the listener's slot and the video now
 * held. AwakeAfter fills both from the configuration and has to run first, because a tag without a
 * slot is turned away by the other operations. rewardResetCallShow puts a listener in the slot and
 * shows the held video if it is loaded; otherwise a new load starts. The video's events come back
 * through bindEvents to the handlers, which find the slot by tag and call its function.
 * handleClosed completes the circle by loading the next video.
 */
#include "toolkit/ads/AdSystem.h"

#include <sstream>

#include "engine/ads/AdsService.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "toolkit/util/Toasts.h"

namespace toolkit {

namespace {

void toast(const std::string& text) {
    showToast(text);
}

// As the network reports it: "10", "2.5".
std::string amountText(double amount) {
    std::ostringstream out;
    // The default of six digits would turn 1234567 into 1.23457e+06. Fifteen keeps such amounts
    // whole and still writes 0.1 as 0.1, without the noise of the binary value.
    out.precision(15);
    out << amount;
    return out.str();
}

}  // namespace

void AdSystem::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    // Asked after the base class has done its part. An instance that is not the registered one
    // stops here, so it neither initialises the provider again nor puts up a second banner.
    if (!isRegistered()) return;

    const AdsConfig& config = engine::Engine::current().service<AdsConfigSource>().current();
    adSetList = config.adSetList;
    AdBannerID = config.AdBannerID;
    isTest = config.isTest;
    deviceId = config.deviceId;
    testAppId = config.testAppId;
    testRewardUnitId = config.testRewardUnitId;

    engine::AdsService& ads = engine::AdsService::get();
    // Both checks are needed: the configuration may carry no local settings, and the service may
    // have no local provider. The settings go in before the first load, so the videos pre-loaded
    // below already follow them.
    if (config.local)
        if (engine::LocalAdsProvider* local = ads.local()) local->applySettings(*config.local);
    engine::AdsProvider& provider = ads.provider();

    // The Android entry serves every platform.
    useAdSet = AdSet{};
    // If several Android entries are listed the last one wins. If there is none, useAdSet stays
    // empty, no tag gets a slot and later requests for videos are turned away.
    for (const AdSet& set : adSetList)
        if (set.appType == ApplicationType::Android) useAdSet = set;
    if (isTest) AdBannerID = testAppId;

    provider.setIOSAppPauseOnBackground(true);
    provider.initialize(useAdSet.appId);

    rewardCallBackDic.clear();
    rewardLoadDic.clear();
    for (const auto& [tag, unitId] : useAdSet.unitID_Dic) {
        RewardCallBack slot;
        slot.rewardTag = tag;
        // The slot must exist before rewardLoad is called, because rewardLoad returns at once for
        // a tag without one. In the other order nothing would be pre-loaded.
        rewardCallBackDic.set(tag, std::move(slot));
        rewardLoad(tag, false);
    }

    bannerView = provider.createBanner(AdBannerID, engine::AdSize::standardBanner(),
                                       engine::AdPosition::Bottom);
    bannerView->load(engine::AdRequest{});
}

void AdSystem::rewardCallBackSetting(const std::string& rewardTag,
                                     IRewardCallBack& rewardCallBack) {
    RewardCallBack* slot = rewardCallBackDic.find(rewardTag);
    if (!slot) return;
    // A popup torn down with its scene must not be called afterwards.
    std::weak_ptr<char> life;
    // Tells a listener without a life token from one whose token has expired. An empty weak_ptr
    // also reports itself expired, so without this flag a plain listener would never be called.
    bool owned = false;
    // Only an engine::Object can tell that it has been freed. Any other listener is called
    // unconditionally and so must outlive its registration.
    if (auto* object = dynamic_cast<engine::Object*>(&rewardCallBack)) {
        life = object->lifeToken();
        owned = true;
    }
    // Holds the token weakly, so the slot does not keep a popup alive. Each callback below asks
    // this before it touches the raw pointer.
    auto alive = [life, owned] { return !owned || !life.expired(); };
    IRewardCallBack* l = &rewardCallBack;
    slot->ReloadCall = [l, alive] {
        if (alive()) l->Reload();
    };
    slot->HandleRewardedAdLoadedCall = [l, alive] {
        if (alive()) l->HandleRewardedAdLoaded();
    };
    slot->HandleRewardedAdFailedToLoadCall = [l, alive] {
        if (alive()) l->HandleRewardedAdFailedToLoad();
    };
    slot->HandleRewardedAdOpeningCall = [l, alive] {
        if (alive()) l->HandleRewardedAdOpening();
    };
    slot->HandleRewardedAdFailedToShowCall = [l, alive](const engine::AdError& e) {
        if (alive()) l->HandleRewardedAdFailedToShow(e);
    };
    slot->HandleUserEarnedRewardCall = [l, alive](const engine::AdReward& r) {
        if (alive()) l->HandleUserEarnedReward(r);
    };
    slot->HandleRewardedAdClosedCall = [l, alive] {
        if (alive()) l->HandleRewardedAdClosed();
    };
}

// Ends in one of three ways: an unlisted tag is only logged, a loaded video is shown, and
// otherwise the player gets a toast, a fresh load starts and the listener's Reload is called.
void AdSystem::showRewardVideo(const std::string& rewardTag) {
    const RewardCallBack* slot = rewardCallBackDic.find(rewardTag);
    if (!slot) {
        engine::log().debug("리워드 키가 없어요" + rewardTag);
        return;
    }
    const auto* held = rewardLoadDic.find(rewardTag);
    // A tag can have a slot and yet hold no video, so null is treated like a video that is not
    // loaded.
    engine::RewardedAd* ad = held ? held->get() : nullptr;
    if (ad && ad->isLoaded()) {
        engine::log().debug("View Ad");
        // Paused before show(), so the music is silent when the video begins; handleClosed starts
        // it again.
        if (engine::AudioSource* bgm = musicSource.get()) bgm->pause();
        ad->show();
        return;
    }
    engine::log().debug("Ad is Not Loaded");
    toast(kNotReadyToast);
    rewardLoad(rewardTag, false);
    // A copy: the listener may register anew from inside the call.
    if (auto reload = rewardCallBackDic.find(rewardTag)->ReloadCall) reload();
}

// Registers before showing, so that even an event raised from inside show() reaches the new
// listener and not the one before.
void AdSystem::rewardResetCallShow(const std::string& rewardTag, IRewardCallBack& rewardCallBack) {
    if (!rewardCallBackDic.contains(rewardTag)) return;
    rewardCallBackSetting(rewardTag, rewardCallBack);
    showRewardVideo(rewardTag);
}

void AdSystem::rewardLoad(const std::string& rewardTag, bool testUnit) {
    if (!rewardCallBackDic.contains(rewardTag)) return;
    const std::string* configured = useAdSet.unitID_Dic.find(rewardTag);
    if (!configured) return;
    std::string unitId = *configured;
    engine::AdRequest request;
    // In test mode an empty deviceId swaps in the test unit. With a deviceId the configured unit
    // stays, and the request names the simulator and that device as test devices instead. Without
    // test mode both unit and request stay plain.
    if (isTest || testUnit) {
        if (deviceId.empty()) {
            engine::log().debug("테스트 유닛");
            unitId = testRewardUnitId;
        } else {
            request.addTestDevice(std::string(engine::AdRequest::kSimulatorDevice));
            request.addTestDevice(deviceId);
        }
    }
    std::shared_ptr<engine::RewardedAd> ad =
        engine::AdsService::get().provider().createRewardedAd(unitId);
    // Bound and stored before load(), so that an event raised during the load is heard and the
    // handlers already find this video in the table.
    bindEvents(rewardTag, *ad);
    rewardLoadDic.set(rewardTag, ad);
    ad->load(request);
}

// The tag is captured by value, because the events come long after this call's reference has gone.
void AdSystem::bindEvents(const std::string& tag, engine::RewardedAd& ad) {
    // Owned by the bridge: a video that outlives it reports to no one.
    ad.onAdLoaded.add([this, tag] { handleLoaded(tag); }, this);
    ad.onAdFailedToLoad.add([this, tag](const engine::AdError& e) { handleFailedToLoad(tag, e); },
                            this);
    ad.onAdOpening.add([this, tag] { handleOpening(tag); }, this);
    ad.onAdFailedToShow.add([this, tag](const engine::AdError& e) { handleFailedToShow(tag, e); },
                            this);
    ad.onUserEarnedReward.add(
        [this, tag](const engine::AdReward& r) { handleUserEarnedReward(tag, r); }, this);
    ad.onAdClosed.add([this, tag] { handleClosed(tag); }, this);
}

// Each handler reads the slot when the event comes, so the newest listener of the tag hears it.

void AdSystem::handleLoaded(const std::string& tag) {
    engine::log().debug("HandleRewardedAdLoaded event received");
    // fn is a copy here and in the handlers below, for the reason given in showRewardVideo: a
    // listener that registers again would otherwise replace the function while it runs.
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleRewardedAdLoadedCall) fn();
}

// Starts no new attempt itself. The next showRewardVideo for the tag finds the video not loaded
// and begins one.
void AdSystem::handleFailedToLoad(const std::string& tag, const engine::AdError& error) {
    engine::log().debug("로드 실패 event received with message: " + error.message);
    toast(kLoadFailedToast);
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleRewardedAdFailedToLoadCall) fn();
}

void AdSystem::handleOpening(const std::string& tag) {
    engine::log().debug("HandleRewardedAdOpening event received");
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleRewardedAdOpeningCall) fn();
}

void AdSystem::handleFailedToShow(const std::string& tag, const engine::AdError& error) {
    engine::log().debug("보여주기 실패 event received with message: " + error.message);
    toast(kShowFailedToast);
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleRewardedAdFailedToShowCall) fn(error);
}

// This event alone means that the reward was earned. handleClosed also comes for a video broken
// off early, so a listener must not grant on closing by itself.
void AdSystem::handleUserEarnedReward(const std::string& tag, const engine::AdReward& reward) {
    engine::log().debug("HandleRewardedAdRewarded event received for " + amountText(reward.amount) +
                        " " + reward.type);
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleUserEarnedRewardCall) fn(reward);
}

void AdSystem::handleClosed(const std::string& tag) {
    engine::log().debug("HandleRewardedAdClosed event received");
    if (const RewardCallBack* slot = rewardCallBackDic.find(tag))
        if (auto fn = slot->HandleRewardedAdClosedCall) fn();
    // Comes after the listener's call and does not depend on whether a reward was earned, so a
    // broken-off video is replaced too.
    rewardLoad(tag, false);
    if (engine::AudioSource* bgm = musicSource.get()) bgm->unPause();
}

}  // namespace toolkit
