#pragma once
// The game's own face of an advertising network: initialise with an application id, a banner,
// and rewarded videos per unit id. A provider is the network behind it (LocalAdsProvider on the
// desktop and in tests; a device SDK wraps in the same shape). Every event reaches its listeners
// on the game thread, during the frame loop (AdsService hands them over), never from inside the
// call that caused it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callbacks.h"

namespace engine {

struct AdRequest {
    // The device id a network gives the emulator/simulator when it is named as a test device.
    static constexpr std::string_view kSimulatorDevice = "SIMULATOR";

    // Devices that get test ads for any unit id; empty asks for real ads.
    std::vector<std::string> testDevices;

    AdRequest& addTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// Banner size in density-independent points; the standard banner is 320 x 50.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize standardBanner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

class BannerView {
  public:
    explicit BannerView(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& unitId() const { return unitId_; }
    // Loading shows the banner once it has arrived, unless hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

    CallbackList<> onAdLoaded;
    CallbackList<const AdError&> onAdFailedToLoad;

  private:
    std::string unitId_;
};

// One rewarded video. It is shown at most once: after show() (or a failed show) it is used up
// and a fresh object is needed for the next view.
class RewardedAd {
  public:
    explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    // In the order a network raises them for a watched video: opening, userEarnedReward (once
    // the video has run to its end), closed (when the player closes it).
    CallbackList<> onAdLoaded;
    CallbackList<const AdError&> onAdFailedToLoad;
    CallbackList<> onAdOpening;
    CallbackList<const AdError&> onAdFailedToShow;
    CallbackList<const AdReward&> onUserEarnedReward;
    CallbackList<> onAdClosed;

  private:
    std::string unitId_;
};

class AdsProvider {
  public:
    virtual ~AdsProvider() = default;

    // iOS only: pause the app while a full-screen ad is in front.
    virtual void setIOSAppPauseOnBackground(bool pause) = 0;
    virtual void initialize(const std::string& appId) = 0;
    // Objects with a pending answer keep it only while someone holds them: a dropped ad raises
    // nothing more.
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;

    // Once per frame on the game thread, before the handed-over events run.
    virtual void update(float /*unscaledDt*/) {}
};

}  // namespace engine
