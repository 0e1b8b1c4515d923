/*
 * Exercises the local ads provider through a simulated screen: rewarded videos, banners, forced
 * failures, texts, switches and work posted from another thread. A typical test creates an ad,
 * calls load() and show(), then steps frames, while the ad's callbacks append to a list whose
 * exact order is compared. Callbacks are expected in later frames, not inside load() or show(), so
 * a step has to come before the check. The waits are chosen around the fixture's load delay of 1
 * second and video length of 5.
 */
#include "engine/ads/LocalAdsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

class LocalAdsTest : public enginetest::UiTest {
  protected:
    LocalAdsTest() : local(*AdsService::get().local()) {
        local.settings().loadDelay = 1.0f;
        local.settings().videoLength = 5.0f;
    }

    // A video whose six events are written into `events`.
    std::shared_ptr<RewardedAd> video(const std::string& unit = "unit-1") {
        // The callbacks capture the fixture, while the caller holds the returned pointer; dropping
        // it silences the ad, as DroppedVideoRaisesNothing checks.
        auto ad = local.createRewardedAd(unit);
        ad->onAdLoaded.add([this] { events.push_back("loaded"); });
        ad->onAdFailedToLoad.add(
            [this](const AdError& e) { events.push_back("failedToLoad:" + e.message); });
        ad->onAdOpening.add([this] { events.push_back("opening"); });
        ad->onAdFailedToShow.add([this](const AdError&) { events.push_back("failedToShow"); });
        ad->onUserEarnedReward.add([this](const AdReward& r) {
            events.push_back("earned:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
        });
        ad->onAdClosed.add([this] { events.push_back("closed"); });
        return ad;
    }
    // Counts 60 frames as one second. Adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number does not lose one: 1.1 gives 66 frames.
    void seconds(float s) { drv.step(static_cast<int>(s * 60.0f + 0.5f)); }
    GameObject* find(const char* name) { return eng.scenes().findObject(name); }
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (0, 1770) and
    // (1080, 1920) give (540, 1845).
    Vec2 centreOf(const char* name) {
        auto corners = find(name)->getComponent<Graphic>()->screenCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The player's finger on "닫기".
    void tapClose() { drv.tap(centreOf(LocalAdsProvider::kCloseButtonName)); }
    // Call only while the overlay is up, since the found object is used without a null check.
    std::string countdown() {
        return find(LocalAdsProvider::kCountdownName)->getComponent<Text>()->text();
    }

    // A reference to the service's own provider, so settings changed here are the ones its ads
    // use.
    LocalAdsProvider& local;
    std::vector<std::string> events;
};

TEST_F(LocalAdsTest, WatchedVideoEarnsBeforeItCloses) {
    auto ad = video();
    ad->load({});
    seconds(0.5f);
    EXPECT_FALSE(ad->isLoaded());
    // 0.5 + 0.6 = 1.1 seconds, just past the load delay of 1.
    seconds(0.6f);
    ASSERT_TRUE(ad->isLoaded());

    ad->show();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));  // never from inside show()
    drv.step();
    ASSERT_NE(find(LocalAdsProvider::kOverlayName), nullptr);
    EXPECT_FALSE(ad->isLoaded());  // used up
    // About 2 of the 5 seconds have played, which leaves 3 on the countdown.
    seconds(2.0f);
    EXPECT_EQ(countdown(), "3");
    // The total is now about 5.1 seconds. The reward comes from reaching the end of the video, not
    // from closing it.
    seconds(3.1f);
    EXPECT_EQ(countdown(), "0");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned:Reward:1"}));
    EXPECT_NE(find(LocalAdsProvider::kOverlayName), nullptr);  // stays up until closed

    tapClose();
    drv.step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned:Reward:1", "closed"}));
    EXPECT_EQ(find(LocalAdsProvider::kOverlayName), nullptr);
    EXPECT_FALSE(local.showing());
}

TEST_F(LocalAdsTest, ClosingEarlyEarnsNothing) {
    auto ad = video();
    ad->load({});
    seconds(1.1f);
    ad->show();
    seconds(2.0f);
    tapClose();
    // Long enough to pass the 5 second mark, so a reward that still arrived after the early close
    // would show up in the list.
    seconds(6.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdsTest, OverlayTakesEveryTouchWhileUp) {
    int gameTaps = 0;
    // The button covers the whole 1080 x 1920 screen, so only the overlay can keep the tap from
    // it.
    auto* gameButton =
        imageAt("GameButton", {540, 960}, {1080, 1920})->gameObject().addComponent<Button>();
    gameButton->onClick.add([&] { ++gameTaps; });
    auto ad = video();
    ad->load({});
    seconds(1.1f);
    ad->show();
    drv.step();
    drv.tap({540, 960});
    EXPECT_EQ(gameTaps, 0);
    // Closes from code instead of through the close button. The second tap then proves that the
    // button does work and that the overlay was what blocked the first.
    local.closeVideo();
    drv.step();
    drv.tap({540, 960});
    EXPECT_EQ(gameTaps, 1);
}

// One way for a video not to open. waitBeforeShow falls on either side of the 1 second load delay:
// 1.1 shows after the load has been answered, 0.5 before.
struct FailureCase {
    const char* name;
    bool failLoad;
    bool failShow;
    float waitBeforeShow;
    std::vector<std::string> expected;
};

class LocalAdsFailureTest : public LocalAdsTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LocalAdsFailureTest, NoOverlayAndTheFailureIsReported) {
    const FailureCase& c = GetParam();
    local.setFailLoad(c.failLoad);
    local.setFailShow(c.failShow);
    auto ad = video();
    ad->load({});
    seconds(c.waitBeforeShow);
    ad->show();
    // Outlasts both the load delay and a full video, so late events are caught too.
    seconds(6.0f);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(find(LocalAdsProvider::kOverlayName), nullptr);
}

// In the last case show() comes at 0.5 seconds and fails at once, yet the load carries on and
// reports "loaded" at about 1 second. The failed show is not retried then, so no overlay appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAdsFailureTest,
    ::testing::Values(
        FailureCase{"LoadFails", true, false, 1.1f, {"failedToLoad:No fill.", "failedToShow"}},
        FailureCase{"ShowFails", false, true, 1.1f, {"loaded", "failedToShow"}},
        FailureCase{"ShownBeforeLoaded", false, false, 0.5f, {"failedToShow", "loaded"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdsTest, ZeroDelayAnswersOnTheNextFrame) {
    local.settings().loadDelay = 0;
    auto ad = video();
    ad->load({});
    // Even without a delay the callback must not run inside load().
    EXPECT_TRUE(events.empty());
    drv.step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
}

TEST_F(LocalAdsTest, DroppedVideoRaisesNothing) {
    auto ad = video();
    ad->load({});
    // This is the last reference, so the pending load is abandoned; 1.5 seconds would have been
    // enough to finish it.
    ad.reset();
    seconds(1.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(LocalAdsTest, BannerIsAStripAlongTheBottom) {
    auto banner = local.createBanner("banner-1", AdSize::standardBanner(), AdPosition::Bottom);
    int loaded = 0;
    banner->onAdLoaded.add([&] { ++loaded; });
    banner->load({});
    // The strip is created when the load completes, not when the banner is requested.
    EXPECT_EQ(find(LocalAdsProvider::kBannerName), nullptr);
    seconds(1.1f);
    ASSERT_EQ(loaded, 1);
    ASSERT_NE(find(LocalAdsProvider::kBannerName), nullptr);
    const auto c = find(LocalAdsProvider::kBannerName)->getComponent<Graphic>()->screenCorners();
    EXPECT_NEAR(c[0].x, 0, 0.5f);     // top-left
    EXPECT_NEAR(c[0].y, 1770, 0.5f);  // 50 points at 3 pixels each
    EXPECT_NEAR(c[2].x, 1080, 0.5f);  // bottom-right
    EXPECT_NEAR(c[2].y, 1920, 0.5f);

    banner->hide();
    // Hiding switches the canvas off but keeps it, and findObject still returns the inactive
    // object.
    EXPECT_FALSE(find("AdBannerCanvas")->activeSelf());
    banner->show();
    EXPECT_TRUE(find("AdBannerCanvas")->activeSelf());
    banner.reset();
    // The strip is looked for only after a frame has passed since the banner was released.
    drv.step();
    EXPECT_EQ(find(LocalAdsProvider::kBannerName), nullptr);
}

TEST_F(LocalAdsTest, SaysWhatTheGameGivesIt) {
    // The texts are, in order, the banner label, video title, countdown, finished countdown and
    // close label. Each {0} in the countdown is replaced, not just the first.
    local.settings().texts = {"AD", "Video", "{0} s left ({0})", "Done", "Close"};
    auto text = [&](const char* name) { return find(name)->getComponent<Text>()->text(); };
    auto banner = local.createBanner("banner-1", AdSize::standardBanner(), AdPosition::Bottom);
    banner->load({});
    auto ad = video();
    ad->load({});
    seconds(1.1f);
    ASSERT_TRUE(ad->isLoaded());
    EXPECT_EQ(text(LocalAdsProvider::kBannerLabelName), "AD");

    ad->show();
    drv.step();
    EXPECT_EQ(text(LocalAdsProvider::kTitleName), "Video");
    EXPECT_EQ(text(LocalAdsProvider::kCloseLabelName), "Close");
    EXPECT_EQ(countdown(), "5 s left (5)");
    seconds(2.0f);
    EXPECT_EQ(countdown(), "3 s left (3)");
    seconds(3.1f);
    EXPECT_EQ(countdown(), "Done");
}

TEST_F(LocalAdsTest, WorkPostedFromAnotherThreadRunsOnTheGameThreadNextFrame) {
    const auto gameThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // The inner lambda writes to a local by reference, so the posted work has to run before this
    // test returns. join() makes sure it is queued before the step below.
    std::thread sdk([&] { AdsService::get().post([&] { ranOn = std::this_thread::get_id(); }); });
    sdk.join();
    // A default thread id stands for no thread, so the work has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    drv.step();
    EXPECT_EQ(ranOn, gameThread);
}

TEST(LocalAdsSettingsTest, Flags) {
    struct Case {
        const char* arg;
        bool known;
    };
    // All flags go to the same settings object. The refused "-1" and "soon" must leave the earlier
    // 0 and 2.5 in place, and a longer word that merely starts with a known flag is refused.
    const Case cases[] = {{"--ads-fail-load", true},         {"--ads-fail-show", true},
                          {"--ads-load-delay=0", true},      {"--ads-video-length=2.5", true},
                          {"--ads-load-delay=-1", false},    {"--ads-video-length=soon", false},
                          {"--ads-fail-load-please", false}, {"--audio-off", false}};
    LocalAdsSettings s;
    for (const Case& c : cases)
        EXPECT_EQ(s.applyFlag(c.arg), c.known) << c.arg;
    EXPECT_TRUE(s.failLoad);
    EXPECT_TRUE(s.failShow);
    EXPECT_EQ(s.loadDelay, 0.0f);
    EXPECT_EQ(s.videoLength, 2.5f);

    // Switches win over settings read later from the file.
    LocalAdsProvider provider;
    // Only failShow was given as a switch, so it survives applySettings(), while loadDelay takes
    // the 2 from the file.
    EXPECT_TRUE(provider.applyFlag("--ads-fail-show"));
    LocalAdsSettings fromFile;
    fromFile.loadDelay = 2;
    provider.applySettings(fromFile);
    EXPECT_TRUE(provider.settings().failShow);
    EXPECT_EQ(provider.settings().loadDelay, 2.0f);
}

}  // namespace
