// The boot scene against a version sheet served on 127.0.0.1: the farm follows a sheet that lists
// the running version; anything else (a sheet without it, an error status, no server, a server
// that never answers, bytes that are no HTTP, a huge body, an empty document) shows the update
// offer, from which the player goes on. And the first-run wipe.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../support/LocalHttpServer.h"
#include "../UiFixture.h"
#include "app/GameScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "toolkit/net/SheetDownloader.h"
#include "toolkit/settings/GameSettings.h"
#include "ui/boot/LogoStart.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using testsupport::LocalHttpServer;
namespace names = ui::names;

constexpr const char* kSheetPath = "/spreadsheets/d/Key_1/edit#gid=7";
constexpr const char* kExportPath =
    "/feeds/download/spreadsheets/Export?key=Key_1&gid=7&exportFormat=csv";

class Phone : public engine::DeviceServices {
  public:
    Phone(bool reachable, std::shared_ptr<std::vector<std::string>> opened)
        : reachable_(reachable), opened_(std::move(opened)) {}
    void openLink(const std::string& url) override { opened_->push_back(url); }
    std::string appVersion() const override { return "1.0.1"; }
    std::string appIdentifier() const override { return "com.example.eggs"; }
    std::string deviceModel() const override { return "Phone"; }
    std::string operatingSystem() const override { return "OS"; }
    bool networkReachable() const override { return reachable_; }

  private:
    bool reachable_;
    std::shared_ptr<std::vector<std::string>> opened_;
};

class BootTest : public UiTest {
  protected:
    void TearDown() override {
        toolkit::GameSettings::set({});
        UiTest::TearDown();
    }

    // The game from its boot scene, the sheet at `host` (empty: no sheet link).
    void start(const std::string& host, bool reachable = true) {
        toolkit::GameSettings s;
        s.storeAddress = "https://store.example";
        if (!host.empty()) {
            s.exportHost = host;
            s.sheetLink = host + kSheetPath;
        }
        toolkit::GameSettings::set(s);
        startEngine();
        engine::Device::get().setServices(std::make_unique<Phone>(reachable, opened_));
        eng().scenes().registerScene(app::kBootScene, "Boot", app::buildBootScene);
        eng().scenes().registerScene(app::kGameScene, "Game", [this](engine::Scene& scene) {
            ++gameBuilds_;
            app::buildGameScene(scene);
        });
        eng().scenes().loadSceneNow(app::kBootScene);
        // The downloads of these tests end within a second.
        toolkit::SheetDownloader::Instance()->limits.timeoutMs = 800;
    }
    std::string host(const LocalHttpServer& server) {
        return "http://127.0.0.1:" + std::to_string(server.port());
    }

    ui::LogoStart* logo() { return eng().scenes().findObjectOfType<ui::LogoStart>(); }
    std::string scene() { return eng().scenes().activeScene()->name(); }
    bool offerShown() { return logo() && logo()->phase() == ui::LogoStart::Phase::Offer; }

    // Frames (1/60 s of game time each) until the condition holds; a download runs in real
    // time beside them, so each frame also gives it a moment. False after `frames` frames.
    template <class Pred>
    bool frameUntil(Pred done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            eng().step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool reachesFarm() {
        return frameUntil([&] { return scene() == "Game"; });
    }
    bool showsOffer() {
        return frameUntil([&] { return scene() != "Boot" || offerShown(); }) && offerShown();
    }
    void press(const char* name) { tap(name); }

    std::shared_ptr<std::vector<std::string>> opened_ =
        std::make_shared<std::vector<std::string>>();
    int gameBuilds_ = 0;
};

TEST_F(BootTest, ASheetListingTheVersionFadesIntoTheFarm) {
    LocalHttpServer server([](const HttpRequest& r) {
        return r.path == kExportPath ? HttpAnswer::reply(200, "version\n1.0.0\n\"1.0.1\"\n")
                                     : HttpAnswer::reply(404, "");
    });
    start(host(server));
    EXPECT_EQ(logo()->readUrl(), host(server) + kExportPath);
    // The logo's wait first: nothing is asked for in the first 1.4 s.
    seconds(1.4f);
    EXPECT_EQ(logo()->checks(), 0);
    EXPECT_TRUE(server.requests().empty());

    ASSERT_TRUE(frameUntil([&] { return logo()->phase() == ui::LogoStart::Phase::Loading; }));
    // The farm loads held back; once it is ready the music fades out, and the farm shows a
    // second after that.
    int frames = 0;
    float quietest = 1;
    for (; scene() == "Boot" && frames < 600; ++frames) {
        if (engine::AudioSource* music = logo()->audio.get())
            quietest = std::min(quietest, music->volume());
        eng().step(kDt);
    }
    ASSERT_EQ(scene(), "Game");
    EXPECT_GE(frames, 60);
    EXPECT_LT(quietest, 0.05f);
    EXPECT_EQ(gameBuilds_, 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(logCount("version\n1.0.0\n\"1.0.1\"\n / 1.0.1"), 1);
}

TEST_F(BootTest, OneDotZeroDotTenDoesNotPassForOneDotZeroDotOne) {
    LocalHttpServer server(
        [](const HttpRequest&) { return HttpAnswer::reply(200, "1.0.10,1.0.2"); });
    start(host(server));
    EXPECT_TRUE(showsOffer());
    EXPECT_EQ(scene(), "Boot");
}

TEST_F(BootTest, NotUpdatePressedTwiceStartsOneSceneChange) {
    LocalHttpServer server([](const HttpRequest&) { return HttpAnswer::reply(200, "0.9.0"); });
    start(host(server));
    ASSERT_TRUE(showsOffer());
    EXPECT_TRUE(shown(names::kUpdatePopup));
    press(names::kNotUpdateButton);
    EXPECT_FALSE(shown(names::kUpdatePopup));
    // The second press reaches the hidden offer's handler too: nothing more starts.
    logo()->notUpdate();
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(gameBuilds_, 1);
    seconds(1.0f);
    EXPECT_EQ(gameBuilds_, 1);
    EXPECT_EQ(scene(), "Game");
}

TEST_F(BootTest, UpdateOpensTheStorePageAndStaysOnTheOffer) {
    LocalHttpServer server([](const HttpRequest&) { return HttpAnswer::reply(200, "0.9.0"); });
    start(host(server));
    ASSERT_TRUE(showsOffer());
    press(names::kUpdateButton);
    ASSERT_EQ(opened_->size(), 1u);
    EXPECT_EQ((*opened_)[0], "https://store.example/store/apps/details?id=com.example.eggs");
    seconds(0.5f);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(scene(), "Boot");
}

// Every failed download reaches the check as an error text, which lists no version.
TEST_F(BootTest, EveryFailedDownloadShowsTheOfferAndThePlayerGoesOn) {
    const struct {
        const char* what;
        HttpAnswer answer;
    } cases[] = {
        {"404", HttpAnswer::reply(404, "1.0.1 not here")},
        {"500", HttpAnswer::reply(500, "1.0.1")},
        {"never answers", HttpAnswer::silent()},
        {"garbage bytes", HttpAnswer::raw("\x01\x02 1.0.1 \xff\xfe\r\n\r\n")},
        {"100 MB body", HttpAnswer::stream(100u << 20, true)},
        {"100 MB, no length", HttpAnswer::stream(100u << 20, false)},
        {"empty document", HttpAnswer::reply(200, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server([&](const HttpRequest&) { return c.answer; });
        start(host(server));
        ASSERT_TRUE(showsOffer());
        EXPECT_EQ(logo()->checks(), 1);
        press(names::kNotUpdateButton);
        EXPECT_TRUE(reachesFarm());
        eng().quit();
    }
}

TEST_F(BootTest, ARefusedConnectionShowsTheOfferWithTheErrorLogged) {
    int port = 0;
    {
        LocalHttpServer gone([](const HttpRequest&) { return HttpAnswer::reply(200, ""); });
        port = gone.port();
    }
    start("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(showsOffer());
    // The check saw the download's error text, ending with the address it asked.
    EXPECT_TRUE(log().contains(std::string(toolkit::SheetDownloader::kErrorPrefix)));
    EXPECT_TRUE(log().contains(logo()->readUrl() + " / 1.0.1"));
    press(names::kNotUpdateButton);
    EXPECT_TRUE(reachesFarm());
}

TEST_F(BootTest, WithoutASheetLinkTheCheckIsSkippedWithOneLogLine) {
    start("");
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(logCount("boot: no version sheet is set; the version check is skipped"), 1);
    EXPECT_EQ(gameBuilds_, 1);
}

TEST_F(BootTest, FocusChangesCheckAgainOnlyAfterTheWait) {
    std::string sheet = "0.9.0";
    LocalHttpServer server([&](const HttpRequest&) { return HttpAnswer::reply(200, sheet); });
    start(host(server));
    // Switching apps during the logo's wait starts nothing.
    seconds(0.5f);
    eng().setFocus(false);
    eng().setFocus(true);
    seconds(0.5f);
    EXPECT_EQ(logo()->checks(), 0);
    ASSERT_TRUE(showsOffer());
    EXPECT_EQ(logo()->checks(), 1);

    // Back from the store with the sheet now listing the version: the next check goes on.
    sheet = "1.0.1";
    eng().setFocus(false);
    eng().setFocus(true);
    EXPECT_EQ(logo()->checks(), 3);
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(gameBuilds_, 1);
}

TEST_F(BootTest, NoNetworkAtStartShowsTheWarningUntilTheCheck) {
    LocalHttpServer server([](const HttpRequest&) { return HttpAnswer::silent(); });
    start(host(server), /*reachable=*/false);
    EXPECT_EQ(text(names::kBootWarningText), "네트워크 연결을 확인해주세요");
    ASSERT_TRUE(frameUntil([&] { return logo()->checks() == 1; }));
    EXPECT_EQ(text(names::kBootWarningText), "");
}

// ---- the first-run wipe

class FirstRunTest : public BootTest {
  protected:
    // A farm with something in each file the wipe deletes.
    void seed(bool tutorialDone) {
        startEngine();
        engine::SaveStore& s = saves();
        s.setInt("QuestList", "chickenBuyCountTag", 3);
        s.setInt("SkillUpgradeLv", "OutEggSpeedPassive", 2);
        for (const char* file :
             {"ChickenUpgradeLv", "ChickenSave", "ChickenCreateCounts", "ChickenRewardLv"})
            s.setInt(file, tag(2), 1);
        s.setLong("Cost", "CostGold", 9000);
        s.setInt("EggCounts", "Egg", 40);
        s.setInt("LogData", "mergeTag", 4);
        s.setInt("ChickenData", "ChickenLv", 2);
        s.setBool("EventTag", "StartGift_Tag", true);
        s.setBool("GameSystem", "Tutorial", !tutorialDone);
        s.setBool("GameSystem", "SoundEFFECT", true);
        eng().quit();
    }
};

TEST_F(FirstRunTest, AnUnfinishedTutorialWipesEverySaveBeforeTheFarmStarts) {
    seed(/*tutorialDone=*/false);
    start("");
    // At once, in the boot scene's first frame: before the farm reads anything.
    for (const char* file : {"QuestList", "SkillUpgradeLv", "ChickenUpgradeLv", "Cost", "EggCounts",
                             "ChickenSave", "ChickenCreateCounts", "ChickenRewardLv", "LogData",
                             "ChickenData", "EventTag", "GameSystem"})
        EXPECT_FALSE(saves().hasFile(file)) << file;
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(model().gold(), 200);
}

TEST_F(FirstRunTest, AFinishedTutorialKeepsEverySave) {
    seed(/*tutorialDone=*/true);
    start("");
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(model().gold(), 9000);
    EXPECT_TRUE(saves().getBool("EventTag", "StartGift_Tag", false));
    EXPECT_EQ(saves().getInt("EggCounts", "Egg", 0), 40);
    EXPECT_TRUE(saves().getBool("GameSystem", "SoundEFFECT", false));
}

TEST_F(FirstRunTest, AFirstStartWithNoSavesStartsAFreshFarm) {
    start("");
    ASSERT_TRUE(reachesFarm());
    EXPECT_EQ(model().gold(), 200);
}

}  // namespace
}  // namespace uitest
