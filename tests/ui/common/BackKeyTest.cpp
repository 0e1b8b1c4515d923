// The back key (Escape on the desktop) on the game's popups and panels: it closes the one opened
// last, then the one below it, and with none open does nothing. On a popup that hands out a reward
// it takes the basic reward, and on a video in front it closes the video.
#include <string>

#include "../UiFixture.h"
#include "app/FarmScene.h"
#include "farm/model/SaveFiles.h"
#include "ui/chickens/RandomChickenBoxPopup.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

namespace names = ui::names;

class BackKeyTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        boot();
    }
    void openGift() {
        uiManager().GiftPopup()->setData(
            ui::DroneKind::Gold, 100, 200, [this] { ++giftTaken; }, {}, [this] { ++giftClosed; },
            "", 2);
    }
    void openBuff() { uiManager().AutoPuteggBuffPopup()->setBuffData(1, "자동 회수", {}); }
    void back() {
        engine::Input::get().injectKey(engine::Key::Back);
        eng().step(kDt);
    }
    bool giftOpen() { return shown(names::kGiftPopup); }
    bool buffOpen() { return shown(names::kAutoPuteggBuffPopup); }

    int giftTaken = 0;
    int giftClosed = 0;
};

TEST_F(BackKeyTest, ClosesTheLastOpenedPopupThenTheOneBelow) {
    openGift();
    openBuff();
    eng().step(kDt);
    ASSERT_TRUE(giftOpen() && buffOpen());

    back();
    EXPECT_FALSE(buffOpen());
    EXPECT_TRUE(giftOpen());
    EXPECT_EQ(giftClosed, 0);

    back();
    EXPECT_FALSE(giftOpen());
    // Through the popup's own basic button, as a press would: the gift is taken, once.
    EXPECT_EQ(giftTaken, 1);
    EXPECT_EQ(giftClosed, 1);
    EXPECT_FALSE(shown(names::kPopupDim));

    // None open: nothing happens.
    back();
    EXPECT_FALSE(giftOpen() || buffOpen());
    EXPECT_EQ(giftTaken, 1);
    EXPECT_EQ(giftClosed, 1);
}

TEST_F(BackKeyTest, APopupClosedByItsButtonLeavesTheStack) {
    openGift();
    openBuff();
    eng().step(kDt);
    tap(objectUnder(names::kAutoPuteggBuffPopup, names::kBuffCloseButton));
    ASSERT_FALSE(buffOpen());

    back();
    EXPECT_FALSE(giftOpen());
    EXPECT_EQ(giftClosed, 1);
}

TEST_F(BackKeyTest, PanelsCloseToo) {
    object(app::farm_names::kResetPanel).setActive(true);
    eng().step(kDt);
    back();
    EXPECT_FALSE(shown(app::farm_names::kResetPanel));

    openGift();
    eng().step(kDt);
    back();
    EXPECT_FALSE(giftOpen());
}

TEST_F(BackKeyTest, OnAVideoInFrontItClosesTheVideoAsItsCloseButtonWould) {
    openGift();
    eng().step(kDt);
    tap(std::string(names::kGiftPrefix) + names::kAdButton);
    ASSERT_TRUE(ads().showing());

    // Closed early: no video reward, and the popup that asked for it stays open.
    back();
    eng().stepFrames(2, kDt);
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(giftOpen());
    EXPECT_EQ(giftTaken + giftClosed, 0);

    // Watched to its end, then the key: the video's reward, not the basic one.
    tap(std::string(names::kGiftPrefix) + names::kAdButton);
    ASSERT_TRUE(ads().showing());
    seconds(adsConfig.local->videoLength + 0.1f);
    back();
    eng().stepFrames(2, kDt);
    EXPECT_FALSE(ads().showing());
    EXPECT_FALSE(giftOpen());
    EXPECT_EQ(giftTaken, 0);
    EXPECT_EQ(giftClosed, 1);
}

TEST_F(BackKeyTest, OnTheOfflineGiftItPaysTheBasicEarningsOnce) {
    // A farm with a chicken, left for three hours.
    eng().quit();
    boot(at(2026, 12, 22, 10));
    model().grantGold(1000);
    ASSERT_TRUE(gm().buyChicken());
    eng().quit();
    const engine::DateTime left = saves().getDateTime(
        farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::TimeReward, at(2000, 1, 1));
    boot(at(2026, 12, 22, 13));
    ASSERT_TRUE(giftOpen());
    const double minutes = at(2026, 12, 22, 13).secondsSince(left) / 60.0;
    ASSERT_NEAR(minutes, 180, 0.1);
    const std::int64_t owed =
        farm::FarmModel::offlineEarnings(minutes, model().eggOutput(), model().eggPriceCalc());
    ASSERT_GT(owed, 0);
    const std::int64_t before = model().gold();

    back();
    EXPECT_FALSE(giftOpen());
    EXPECT_EQ(model().gold(), before + owed);
    EXPECT_FALSE(gm().offline->isLoginReward);
    // Paid once: another key press, and the focus coming back, pay nothing more.
    back();
    gm().onApplicationFocus(false);
    gm().onApplicationFocus(true);
    eng().step(kDt);
    EXPECT_FALSE(giftOpen());
    EXPECT_EQ(model().gold(), before + owed);
}

TEST_F(BackKeyTest, OnTheRareBoxPopupItHatchesTheBasicChicken) {
    int basic = 0, rare = 0;
    uiManager().RandomChickenPopup()->setData(
        3, 5, [&] { ++basic; }, [&] { ++rare; });
    eng().step(kDt);
    ASSERT_TRUE(shown(names::kRandomChickenPopup));
    back();
    EXPECT_FALSE(shown(names::kRandomChickenPopup));
    EXPECT_EQ(basic, 1);
    EXPECT_EQ(rare, 0);
}

}  // namespace
}  // namespace uitest
