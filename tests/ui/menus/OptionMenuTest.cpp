// The options menu: the switches drawn as the sound is, the version, the way into the reset and
// the problem report handed to the device's link opener.
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/device/Device.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/sound/SoundManager.h"
#include "ui/menus/OptionMenu.h"

namespace uitest {
namespace {

namespace names = ui::names;

// A phone as the device reports it; the links it was handed are kept.
class FakePhone : public engine::DeviceServices {
  public:
    explicit FakePhone(std::shared_ptr<std::vector<std::string>> opened)
        : opened_(std::move(opened)) {}
    void openLink(const std::string& url) override { opened_->push_back(url); }
    std::string appVersion() const override { return "2.3.4"; }
    std::string appIdentifier() const override { return "com.example.farm"; }
    std::string deviceModel() const override { return "Galaxy Tab S9 FE"; }
    std::string operatingSystem() const override { return "Android 14+ (One UI)"; }
    bool networkReachable() const override { return true; }

  private:
    std::shared_ptr<std::vector<std::string>> opened_;
};

class OptionMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        toolkit::GameSettings s;
        s.supportMail = "help@farm.example";
        toolkit::GameSettings::set(s);
    }
    void TearDown() override {
        toolkit::GameSettings::set({});
        MenuTest::TearDown();
    }
    // The game on the phone above (each start makes a new engine, and so a new device).
    void bootPhone() {
        boot(at(2026, 12, 22), [this](engine::Scene&) {
            engine::Device::get().setServices(std::make_unique<FakePhone>(opened_));
        });
    }
    ui::OptionMenu& options() { return *object(names::kOptionMenu).getComponent<ui::OptionMenu>(); }
    void open() {
        tap(names::kOptionMenuButton);
        ASSERT_TRUE(shown(names::kOptionMenu));
    }
    bool muted() { return toolkit::SoundManager::Existing()->MuteBGM(); }

    std::shared_ptr<std::vector<std::string>> opened_ =
        std::make_shared<std::vector<std::string>>();
};

TEST_F(OptionMenuTest, OpenedAfterMutingTheMusicItShowsTheMusicSwitchOff) {
    bootPhone();
    gm().toggleMuteBGM(true);
    open();
    EXPECT_FALSE(options().musicDrawnOn());
    EXPECT_TRUE(options().effectsDrawnOn());
    EXPECT_TRUE(objectUnder(names::kOptionMusicButton, "Off").activeInHierarchy());
    EXPECT_FALSE(objectUnder(names::kOptionMusicButton, "On").activeInHierarchy());
    EXPECT_EQ(text(names::kOptionVersionText), "2.3.4");
}

TEST_F(OptionMenuTest, EachSwitchSavesItsStateAndItsDrawingFollows) {
    bootPhone();
    open();
    tap(names::kOptionMusicButton);
    EXPECT_TRUE(muted());
    EXPECT_FALSE(options().musicDrawnOn());
    EXPECT_TRUE(saves().getBool("GameSystem", "SoundBGM", false));

    tap(names::kOptionEffectsButton);
    EXPECT_TRUE(toolkit::SoundManager::Existing()->MuteEFFECT());
    EXPECT_FALSE(options().effectsDrawnOn());
    EXPECT_TRUE(saves().getBool("GameSystem", "SoundEFFECT", false));

    tap(names::kOptionMusicButton);
    EXPECT_FALSE(muted());
    EXPECT_TRUE(options().musicDrawnOn());
    EXPECT_FALSE(saves().getBool("GameSystem", "SoundBGM", true));

    // A restart brings the switches back as they were saved.
    eng().quit();
    bootPhone();
    open();
    EXPECT_TRUE(options().musicDrawnOn());
    EXPECT_FALSE(options().effectsDrawnOn());
}

TEST_F(OptionMenuTest, TheReportOpensOneMailWithTheDeviceAndVersionFilledIn) {
    bootPhone();
    open();
    tap(names::kOptionReportButton);
    ASSERT_EQ(opened_->size(), 1u);
    const std::string& link = (*opened_)[0];
    EXPECT_EQ(link.rfind("mailto:help@farm.example?subject=", 0), 0u) << link;
    // The model's spaces stay spaces; the typed "+" and the brackets stay encoded.
    EXPECT_NE(link.find("Device Model %3A Galaxy Tab S9 FE%0A"), std::string::npos) << link;
    EXPECT_NE(link.find("Device OS %3AAndroid 14%2B %28One UI%29 %0A"), std::string::npos) << link;
    EXPECT_NE(link.find("App Ver %3A 2.3.4"), std::string::npos) << link;
    EXPECT_EQ(link.find('+'), std::string::npos) << link;
}

TEST_F(OptionMenuTest, WithoutAReportAddressNoMailOpens) {
    toolkit::GameSettings::set({});
    bootPhone();
    open();
    tap(names::kOptionReportButton);
    EXPECT_TRUE(opened_->empty());
    EXPECT_EQ(logCount("options: no problem report address is set; no mail opened"), 1);
}

TEST_F(OptionMenuTest, TheResetButtonClosesTheMenuAndOpensTheConfirmation) {
    bootPhone();
    byHand(model()).setGold(5000);
    open();
    tap(names::kOptionResetButton);
    EXPECT_FALSE(shown(names::kOptionMenu));
    EXPECT_TRUE(shown("ResetPanel"));
    // Nothing is wiped until the word is typed and confirmed.
    seconds(0.2f);
    EXPECT_EQ(eng().scenes().activeScene()->buildIndex(), 1);
    EXPECT_EQ(saves().getLong("Cost", "CostGold", 0), 5000);
}

}  // namespace
}  // namespace uitest
