// The back key (Escape on the desktop) on the game's popups and panels: it closes the one opened
// last, then the one below it, and with none open does nothing.
#include <string>

#include "../UiFixture.h"
#include "app/FarmScene.h"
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
            ui::DroneKind::Gold, 100, 200, {}, {}, [this] { ++giftClosed; }, "", 2);
    }
    void openBuff() { uiManager().AutoPuteggBuffPopup()->setBuffData(1, "자동 회수", {}); }
    void back() {
        engine::Input::get().injectKey(engine::Key::Back);
        eng().step(kDt);
    }
    bool giftOpen() { return shown(names::kGiftPopup); }
    bool buffOpen() { return shown(names::kAutoPuteggBuffPopup); }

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
    EXPECT_EQ(giftClosed, 1);  // through the popup's own close button, as a press would
    EXPECT_FALSE(shown(names::kPopupDim));

    // None open: nothing happens.
    back();
    EXPECT_FALSE(giftOpen() || buffOpen());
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

TEST_F(BackKeyTest, AVideoInFrontKeepsTheKey) {
    openGift();
    eng().step(kDt);
    tap(std::string(names::kGiftPrefix) + names::kAdButton);
    ASSERT_TRUE(ads().showing());

    back();
    EXPECT_TRUE(ads().showing());
    EXPECT_TRUE(giftOpen());
    closeVideoEarly();
    back();
    EXPECT_FALSE(giftOpen());
}

}  // namespace
}  // namespace uitest
