#pragma once
// The desktop and test stand-in for an advertising network. Loads answer after a short unscaled
// delay; a shown video is a full-screen overlay of engine widgets (a dark panel with a title, a
// countdown of the video's length and a close button) on the top-most canvas; the banner is a
// labelled strip along the bottom of the screen. Both live in the persistent scene, as a device
// SDK's views sit outside the game's scenes. What they say comes from the game (LocalAdsTexts):
// the engine holds no player-facing words.
//
// A watched video raises opening, then userEarnedReward when the countdown reaches 0, then
// closed when the player presses the close button (it stays up at the end, as a network's end
// card does). Closing earlier raises opening and closed only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdsProvider.h"

namespace engine {

class GameObject;

// The stand-in's words, given by the game. "{0}" in the countdown stands for the whole seconds
// left; once the video has run to its end the countdown shows `earned` (if given) instead.
struct LocalAdsTexts {
    std::string banner;
    std::string title;
    std::string countdown = "{0}";
    std::string earned;
    std::string close;
};

struct LocalAdsSettings {
    float loadDelay = 1.0f;    // unscaled seconds until a load answers; 0: the next frame
    float videoLength = 5.0f;  // unscaled seconds until the reward is earned
    bool failLoad = false;     // every load (banner too) answers "failed to load"
    bool failShow = false;     // every show of a loaded video answers "failed to show"
    std::string rewardType = "Reward";
    double rewardAmount = 1;
    LocalAdsTexts texts;

    // Command-line switches: --ads-fail-load, --ads-fail-show, --ads-load-delay=S,
    // --ads-video-length=S. False for anything else (or a bad number, which changes nothing).
    bool applyFlag(std::string_view arg);
};

class LocalAdsProvider : public AdsProvider {
  public:
    // Names of the overlay's and the banner's objects (tests find them by name).
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kTitleName = "AdLabel";
    static constexpr const char* kCountdownName = "AdCountdown";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr const char* kCloseLabelName = "AdCloseLabel";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kBannerLabelName = "AdBannerLabel";
    // Above every game canvas; the video above the banner.
    static constexpr int kBannerSortingOrder = 30000;
    static constexpr int kOverlaySortingOrder = 32000;
    // Reference pixels per banner point: the 1080-wide screen is 360 points across.
    static constexpr float kPixelsPerPoint = 3;

    LocalAdsProvider();
    ~LocalAdsProvider() override;

    void setIOSAppPauseOnBackground(bool pause) override;
    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
    void update(float unscaledDt) override;

    // ---- settings and what tests look at
    LocalAdsSettings& settings();
    // Settings from a file; the command-line switches given so far still win over them.
    void applySettings(const LocalAdsSettings& settings);
    // A command-line switch (see LocalAdsSettings::applyFlag), kept for later applySettings.
    bool applyFlag(std::string_view arg);
    void setFailLoad(bool on) { settings().failLoad = on; }
    void setFailShow(bool on) { settings().failShow = on; }

    bool initialized() const;
    const std::string& appId() const;
    bool pauseOnBackground() const;

    struct LoadRecord {
        std::string unitId;
        AdRequest request;
    };
    // Every rewarded-video load asked for, oldest first.
    const std::vector<LoadRecord>& rewardedLoads() const;

    bool showing() const;
    // Unscaled seconds left of the showing video (0 at its end or when none shows).
    float secondsLeft() const;
    // What the close button does; false when no video shows.
    bool closeVideo();

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
