// The buy button on the real scene: price, face, toasts, holding, and what one purchase saves.
#include <algorithm>
#include <string>

#include "ControllerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "farm/controller/BtnCreateChicken.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace farmtest {
namespace {

using farm::BtnCreateChicken;

// Presses the buy button with touches in the real scene and checks the ledger, the price text, the
// button's look, the toasts and the save data. Each test boots the scene first and then sets the
// gold it needs, since the button and the ledger are looked up in the running game. Holding is
// tested by pressing, letting time run and releasing, with the toast count taken at each stage.
class BuyButtonTest : public ControllerTest {
  protected:
    BtnCreateChicken& button() {
        return component<BtnCreateChicken>(app::farm_names::kBuyChickenButton);
    }
    // The face state, checked against the sprites and the animator that show it.
    bool faceActive() {
        // Reads the flag once and expects both sprites and the animator to agree with it. A
        // mismatch fails the test but still returns the flag, so the caller's own check also runs.
        BtnCreateChicken& b = button();
        const bool on = b.isActiveBtn;
        EXPECT_EQ(b.btnImage->sprite(), on ? b.activeSprite : b.unactiveSprite);
        EXPECT_EQ(b.coinImage->sprite(), on ? b.activeCoinSprite : b.unactiveCoinSprite);
        EXPECT_EQ(b.activeAni->getBool("IsActive"), on);
        return on;
    }
    int toastsOf(const char* text) {
        const auto all = toasts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    void buy() { tap(app::farm_names::kBuyChickenButton); }
};

TEST_F(BuyButtonTest, FirstPurchaseCostsAHundredAndTheFaceTurnsInactive) {
    boot();
    EXPECT_EQ(model().gold(), 200);
    EXPECT_TRUE(faceActive());
    EXPECT_EQ(text(app::farm_names::kChickenPriceText), "100");

    buy();
    EXPECT_EQ(model().gold(), 100);
    EXPECT_EQ(model().chickenPrice(), 200);
    EXPECT_EQ(text(app::farm_names::kChickenPriceText), "200");
    EXPECT_EQ(text(app::farm_names::kGoldText), "100");
    // 100 gold is not more than the new price of 200.
    EXPECT_FALSE(faceActive());
    EXPECT_TRUE(toasts().empty());
}

// The face shows what a tap does: gold equal to the price buys, so the face is active.
TEST_F(BuyButtonTest, GoldEqualToThePriceLooksActiveAndBuys) {
    boot();
    byHand(model()).setGold(100);
    EXPECT_TRUE(faceActive());

    buy();
    EXPECT_EQ(model().gold(), 0);
    EXPECT_EQ(model().chickenPrice(), 200);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(BuyButtonTest, OnePurchaseIsSavedAtOnce) {
    boot();
    buy();
    std::string bought;
    for (int level = 1; level <= 4; ++level)
        if (saves().getInt("ChickenSave", tag(level), 0) == 1) bought = tag(level);
    EXPECT_FALSE(bought.empty()) << "no kind saved with one chicken";
    EXPECT_EQ(model().chickenCount(bought), 1);
    EXPECT_EQ(saves().getLong("Cost", "CostGold", -1), 100);
    EXPECT_EQ(saves().getLong("Cost", "ChickenCreateCost", -1), 200);
    EXPECT_EQ(saves().getInt("QuestList", "chickenBuyCountTag", -1), 1);
    EXPECT_EQ(saves().getLong("QuestList", "useGoldCountTag", -1), 100);
    EXPECT_EQ(saves().getInt("LogData", "AddChickenBtnTag", -1), 1);
}

TEST_F(BuyButtonTest, HoldingWithTooLittleGoldRepeatsTheToastUntilLifted) {
    boot();
    byHand(model()).setGold(50);
    press(app::farm_names::kBuyChickenButton);
    seconds(2);
    const int whileHeld = toastsOf(BtnCreateChicken::kNoGoldToast);
    // The press, then repeats at 0.6 s falling to 0.2 s: well over three in two seconds.
    EXPECT_GE(whileHeld, 4);
    EXPECT_EQ(static_cast<int>(toasts().size()), whileHeld);
    release();
    seconds(1);
    EXPECT_EQ(toastsOf(BtnCreateChicken::kNoGoldToast), whileHeld);
    EXPECT_EQ(model().gold(), 50);
    EXPECT_EQ(model().chickenPrice(), 100);
}

TEST_F(BuyButtonTest, LockingInputReleasesAHeldButton) {
    boot();
    byHand(model()).setGold(50);
    press(app::farm_names::kBuyChickenButton);
    seconds(1);
    gm().inputLockOn();
    EXPECT_TRUE(toolkit::InputClickSystem2D::Existing()->isInputLock);
    const std::size_t atLock = toasts().size();
    seconds(2);
    EXPECT_EQ(toasts().size(), atLock);
    gm().inputLockOff();
    EXPECT_FALSE(toolkit::InputClickSystem2D::Existing()->isInputLock);
}

TEST_F(BuyButtonTest, HoldingWithAmpleGoldBuysUntilTheFieldIsFullThenStops) {
    boot();
    byHand(model()).setGold(1000000);
    press(app::farm_names::kBuyChickenButton);
    ASSERT_GT(gm().pools->chickenCount(), 0) << "the buy button placed no chicken actor";
    seconds(5);
    const int max = model().maxChickenField();
    EXPECT_EQ(gm().pools->chickenCount(), max);
    EXPECT_EQ(toastsOf(BtnCreateChicken::kFieldFullToast), 1);
    EXPECT_EQ(static_cast<int>(toasts().size()), 1);
    // Prices 100 + 200 + ... for each chicken bought.
    EXPECT_EQ(model().chickenPrice(), 100 * (max + 1));
    EXPECT_EQ(text(app::farm_names::kChickenCountText), "05/05");
    EXPECT_FALSE(faceActive());
    release();
}

// Drop boxes and the tutorial add chickens through the same door as the button.
TEST_F(BuyButtonTest, ChickensOfAGivenLevelAreCountedUntilTheFieldIsFull) {
    boot();
    engine::GameObject* box = engine::GameObject::create("DropBox");
    box->transform().setPosition({1.5f, -2, 0});
    EXPECT_TRUE(addChicken(3, &box->transform()));
    EXPECT_EQ(model().chickenCount(tag(3)), 1);
    EXPECT_FALSE(addChicken(99, nullptr));

    // The books' field decides: full books refuse, whatever the field shows.
    while (model().roomForChicken())
        ASSERT_TRUE(model().addChicken(1).ok());
    EXPECT_FALSE(addChicken(3, &box->transform()));
    EXPECT_EQ(model().chickenCount(tag(3)), 1);
}

}  // namespace
}  // namespace farmtest
