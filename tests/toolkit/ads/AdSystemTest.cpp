/*
 * Runs the rewarded-video and banner bridge against the local ads provider, with stepped frames in
 * place of real time. A case may edit the fixture's configuration and then calls start(), which
 * hands it to the engine before the bridge is first asked for. From there it shows videos by tag,
 * steps frames until loads and playback finish, and presses the provider's own close button.
 * Results are read mainly from the listener's call list, the toasts, the log and the provider's
 * list of loads.
 */
#include "toolkit/ads/AdSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "engine/ads/AdsService.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "toolkit/util/Toasts.h"

namespace toolkit_test {
namespace {

using engine::LocalAdsProvider;
using toolkit::AdSystem;

// The units go in one by one in the order given, and the tests that compare loadedUnits() rely on
// that order.
toolkit::AdSet set(toolkit::ApplicationType type, std::string appId,
                   std::vector<std::pair<std::string, std::string>> units) {
    toolkit::AdSet s;
    s.appType = type;
    s.appId = std::move(appId);
    for (auto& [tag, unit] : units)
        s.unitID_Dic.set(tag, unit);
    return s;
}

// Writes every call it gets, in order.
struct Listener : toolkit::IRewardCallBack {
    // Errors and rewards are written with their detail after a colon, such as "Earned:Reward", so
    // one comparison checks both the order and the content.
    std::vector<std::string> calls;
    void Reload() override { calls.push_back("Reload"); }
    void HandleRewardedAdLoaded() override { calls.push_back("Loaded"); }
    void HandleRewardedAdFailedToLoad() override { calls.push_back("FailedToLoad"); }
    void HandleRewardedAdOpening() override { calls.push_back("Opening"); }
    void HandleRewardedAdFailedToShow(const engine::AdError& e) override {
        calls.push_back("FailedToShow:" + e.message);
    }
    void HandleUserEarnedReward(const engine::AdReward& r) override {
        calls.push_back("Earned:" + r.type);
    }
    void HandleRewardedAdClosed() override { calls.push_back("Closed"); }
    // Without the Loaded lines, which come whenever a reload finishes.
    std::vector<std::string> shown() const {
        // Only the exact text "Loaded" is dropped; "Reload" and "FailedToLoad" stay in.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c != "Loaded") out.push_back(c);
        return out;
    }
};

// A popup that listens and can be torn down.
struct PopupListener : engine::Component, Listener {};

class AdSystemTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first Android entry and the iOS entry are passed over: the last Android one serves.
        config.adSetList = {
            set(toolkit::ApplicationType::Android, "app-old", {{"Old", "unit-old"}}),
            set(toolkit::ApplicationType::IOS, "app-ios", {{"VipSale", "unit-ios-vip"}}),
            set(toolkit::ApplicationType::Android, "app-android",
                {{"VipSale", "unit-vip"}, {"Gift", "unit-gift"}, {"Drone", "unit-drone"}}),
        };
        config.AdBannerID = "unit-banner";
        config.testAppId = "test-app";
        config.testRewardUnitId = "test-rewarded";
        engine::LocalAdsSettings local;
        // The waits in the tests follow from these two values: 1.1 s gets past a load, 5.2 s past
        // a whole video.
        local.loadDelay = 1.0f;
        local.videoLength = 5.0f;
        config.local = local;
        // Toasts are kept in the order shown, repeats included, so a test can also count them.
        toolkit::Toasts::Instance()->shown.add(
            [this](const std::string& t) { toasts.push_back(t); });
    }
    void TearDown() override { EngineTest::TearDown(); }

    // Call this after the last change to config and before local(), loadedUnits() or debugLines()
    // are used for a check.
    AdSystem& start() {
        auto* go = engine::GameObject::create("Bgm");
        bgm = go->addComponent<engine::AudioSource>();
        bgm->setClip(
            std::make_shared<engine::AudioClip>("bgm", 8000, 1, std::vector<std::int16_t>(8000)));
        // Looping keeps the music from ending by itself during the seconds a test steps through,
        // so its state at the end shows what the bridge did to it.
        bgm->setLoop(true);
        bgm->play();
        // The test's configuration, as the case left it, handed to the engine the bridge starts on.
        eng().service<toolkit::AdsConfigSource>().given = config;
        AdSystem& bridge = *AdSystem::Instance();
        bridge.musicSource = bgm.get();
        return bridge;
    }
    // The provider is dereferenced without a check, so this is for use after start().
    LocalAdsProvider& local() { return *engine::AdsService::get().local(); }
    // Counts 60 frames to the second and rounds to the nearest: 1.1 s gives 66 frames, 5.2 s gives
    // 312. Without the added half, a product that falls just short of a whole number would lose a
    // frame.
    void seconds(float s) { eng().stepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Unit ids loaded so far, oldest first.
    std::vector<std::string> loadedUnits() {
        std::vector<std::string> out;
        for (const auto& l : local().rewardedLoads())
            out.push_back(l.unitId);
        return out;
    }
    // Calls the button's click event directly, with no pointer input involved. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    void pressClose() {
        engine::GameObject* close = eng().scenes().findObject(LocalAdsProvider::kCloseButtonName);
        ASSERT_NE(close, nullptr);
        close->getComponent<engine::Button>()->onClick();
    }
    // Debug lines of the bridge, in order.
    std::vector<std::string> debugLines() {
        // Holds everything since the engine was made or the log last cleared, so a test clears the
        // log before the part it wants to compare.
        std::vector<std::string> out;
        for (const auto& l : log().lines())
            if (l.level == engine::LogLevel::Debug) out.push_back(l.text);
        return out;
    }

    toolkit::AdsConfig config;
    std::vector<std::string> toasts;
    engine::Ref<engine::AudioSource> bgm;
    // Outlives the engine, which TearDown resets before the fixture's members are destroyed, so a
    // report made during teardown still finds it.
    Listener listener;
};

TEST_F(AdSystemTest, SetUpInitialisesLoadsEveryTagAndPutsUpTheBanner) {
    AdSystem& ads = start();
    // The app id tells which of the three sets was chosen, and the loads follow the order of the
    // tags in that set.
    EXPECT_EQ(local().appId(), "app-android");
    EXPECT_TRUE(local().pauseOnBackground());
    EXPECT_EQ(loadedUnits(), (std::vector<std::string>{"unit-vip", "unit-gift", "unit-drone"}));
    for (const auto& l : local().rewardedLoads())
        EXPECT_TRUE(l.request.testDevices.empty());
    EXPECT_EQ(ads.rewardCallBack("Old"), nullptr);
    ASSERT_NE(ads.banner(), nullptr);
    EXPECT_EQ(ads.banner()->unitId(), "unit-banner");
    // 66 frames, just past the 1 s load delay, so each of the three tags has logged its loaded
    // line.
    seconds(1.1f);
    EXPECT_NE(eng().scenes().findObject(LocalAdsProvider::kBannerName), nullptr);
    EXPECT_EQ(log().count("HandleRewardedAdLoaded event received"), 3);
}

TEST_F(AdSystemTest, WatchedVideoPausesTheMusicReportsInOrderAndLoadsTheNext) {
    AdSystem& ads = start();
    ads.rewardCallBackSetting("VipSale", listener);
    seconds(1.1f);
    // Kept only to compare addresses later; the bridge replaces the video after closing, so it
    // must not be dereferenced then.
    const engine::RewardedAd* first = ads.RewardLoadDic().find("VipSale")->get();
    log().clear();

    ads.showRewardVideo("VipSale");
    EXPECT_TRUE(bgm->isPaused());
    // The video is 5 s long, so the reward is earned before the close button is pressed.
    seconds(5.2f);
    pressClose();
    eng().stepFrames(1);
    EXPECT_EQ(listener.shown(), (std::vector<std::string>{"Opening", "Earned:Reward", "Closed"}));
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"View Ad", "HandleRewardedAdOpening event received",
                                        "HandleRewardedAdRewarded event received for 1 Reward",
                                        "HandleRewardedAdClosed event received"}));
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(toasts.empty());

    // The next video is on its way at once, and can be watched as soon as it has loaded.
    EXPECT_EQ(loadedUnits().back(), "unit-vip");
    EXPECT_NE(ads.RewardLoadDic().find("VipSale")->get(), first);
    seconds(1.1f);
    listener.calls.clear();
    ads.showRewardVideo("VipSale");
    eng().stepFrames(1);
    EXPECT_EQ(listener.shown(), (std::vector<std::string>{"Opening"}));
}

TEST_F(AdSystemTest, ClosingEarlyReachesTheListenerWithoutAReward) {
    AdSystem& ads = start();
    ads.rewardCallBackSetting("Gift", listener);
    seconds(1.1f);
    ads.showRewardVideo("Gift");
    seconds(2.0f);
    pressClose();
    // Closed at 2 s, then stepped to 8 s in all, well past the 5 s length, so a reward paid late
    // would show up in the list.
    seconds(6.0f);
    EXPECT_EQ(listener.shown(), (std::vector<std::string>{"Opening", "Closed"}));
    EXPECT_TRUE(bgm->isPlaying());
}

// A show before the load has finished logs, toasts, calls Reload and asks for a new video. Two
// such calls add two loads to the three made at set-up, which gives the five units below.
TEST_F(AdSystemTest, ShowingBeforeLoadedRetriesEachTime) {
    AdSystem& ads = start();
    ads.rewardCallBackSetting("VipSale", listener);
    const engine::RewardedAd* atSetUp = ads.RewardLoadDic().find("VipSale")->get();
    ads.showRewardVideo("VipSale");
    ads.showRewardVideo("VipSale");
    EXPECT_EQ(loadedUnits(), (std::vector<std::string>{"unit-vip", "unit-gift", "unit-drone",
                                                       "unit-vip", "unit-vip"}));
    EXPECT_NE(ads.RewardLoadDic().find("VipSale")->get(), atSetUp);
    EXPECT_EQ(log().count("Ad is Not Loaded"), 2);
    EXPECT_EQ(toasts, (std::vector<std::string>(2, AdSystem::kNotReadyToast)));
    EXPECT_FALSE(bgm->isPaused());
    seconds(1.1f);
    // Only the newest video is held, so only it reports.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Reload", "Reload", "Loaded"}));
}

TEST_F(AdSystemTest, UnlistedTagOnlyLogs) {
    AdSystem& ads = start();
    // Taken after start(), which has already asked for three videos.
    const std::size_t loadsAtSetUp = local().rewardedLoads().size();
    ads.rewardCallBackSetting("Unknown", listener);
    ads.showRewardVideo("Unknown");
    ads.rewardResetCallShow("Unknown", listener);
    ads.rewardLoad("Unknown", true);
    // Covers a 1 s load and a 5 s video, so a delayed effect of the four calls would be seen.
    seconds(6.0f);
    EXPECT_EQ(log().count("리워드 키가 없어요Unknown"), 1);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(local().rewardedLoads().size(), loadsAtSetUp);
    EXPECT_FALSE(local().showing());
}

// One row of the table below: isTest, testUnit and deviceId are what goes in, the remaining fields
// are what must come out. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct UnitCase {
    const char* name;
    bool isTest;
    bool testUnit;
    const char* deviceId;
    const char* unit;
    std::vector<std::string> devices;
    bool testUnitLogged;
};

class AdSystemUnitTest : public AdSystemTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(AdSystemUnitTest, RewardLoadPicksTheUnitAndTheTestDevices) {
    const UnitCase& c = GetParam();
    config.isTest = c.isTest;
    config.deviceId = c.deviceId;
    AdSystem& ads = start();
    // start() has already loaded each tag, and in test mode without a device those loads log the
    // test unit too; clearing leaves just the line of the next call.
    log().clear();
    ads.rewardLoad("Drone", c.testUnit);
    const auto& load = local().rewardedLoads().back();
    EXPECT_EQ(load.unitId, c.unit);
    EXPECT_EQ(load.request.testDevices, c.devices);
    EXPECT_EQ(log().count("테스트 유닛"), c.testUnitLogged ? 1 : 0);
    // The banner depends on isTest alone: it takes testAppId even where a device id lets the
    // rewarded video keep its real unit.
    EXPECT_EQ(ads.banner()->unitId(), c.isTest ? "test-app" : "unit-banner");
}

// The test unit serves when the caller asks for it, or in test mode with no device id. With
// "dev-7" set, test mode keeps "unit-drone" and lists "SIMULATOR" and "dev-7" as test devices
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSystemUnitTest,
    ::testing::Values(UnitCase{"Live", false, false, "", "unit-drone", {}, false},
                      UnitCase{"TestModeNoDevice", true, false, "", "test-rewarded", {}, true},
                      UnitCase{"TestUnitAsked", false, true, "", "test-rewarded", {}, true},
                      UnitCase{"TestModeWithDevice",
                               true,
                               false,
                               "dev-7",
                               "unit-drone",
                               {"SIMULATOR", "dev-7"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSystemTest, TestModeWithoutDeviceUsesTheTestUnitForEveryTag) {
    config.isTest = true;
    start();
    EXPECT_EQ(loadedUnits(), (std::vector<std::string>(3, "test-rewarded")));
}

TEST_F(AdSystemTest, FailedLoadsToastAndAreNotRetried) {
    config.local->failLoad = true;
    AdSystem& ads = start();
    ads.rewardCallBackSetting("VipSale", listener);
    // Three times the load delay, so a retry would have raised the count of three loads. All three
    // tags toast, but only VipSale has a listener, hence the single FailedToLoad.
    seconds(3.0f);
    EXPECT_EQ(toasts, (std::vector<std::string>(3, AdSystem::kLoadFailedToast)));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"FailedToLoad"}));
    EXPECT_EQ(log().count("로드 실패 event received with message: No fill."), 3);
    EXPECT_EQ(local().rewardedLoads().size(), 3u);
}

TEST_F(AdSystemTest, FailedShowToastsAndLeavesTheMusicPaused) {
    config.local->failShow = true;
    AdSystem& ads = start();
    ads.rewardCallBackSetting("VipSale", listener);
    seconds(1.1f);
    // Drops the Loaded call, so the full list can be compared and an Opening before the failure
    // would be noticed.
    listener.calls.clear();
    const std::size_t loads = local().rewardedLoads().size();
    ads.showRewardVideo("VipSale");
    seconds(1.0f);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"FailedToShow:The ad failed to show."}));
    EXPECT_EQ(toasts, (std::vector<std::string>{AdSystem::kShowFailedToast}));
    EXPECT_TRUE(
        log().contains("보여주기 실패 event received with message: The ad failed to show."));
    EXPECT_TRUE(bgm->isPaused());
    // Unlike closing a video, a failed show does not ask for the next one.
    EXPECT_EQ(local().rewardedLoads().size(), loads);
}

TEST_F(AdSystemTest, TheLastLiveListenerOfATagHearsItsEvents) {
    AdSystem& ads = start();
    auto* popup = engine::GameObject::create("Popup")->addComponent<PopupListener>();
    ads.rewardCallBackSetting("VipSale", listener);
    ads.rewardResetCallShow("VipSale", *popup);  // not loaded yet: Reload goes to the popup
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"Reload"}));

    engine::GameObject::destroy(&popup->gameObject());
    // Neither the destroyed popup nor the listener it replaced is called: an earlier listener does
    // not come back when the later one goes.
    seconds(1.1f);  // the load finishes after the popup has gone
    EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
}  // namespace toolkit_test
