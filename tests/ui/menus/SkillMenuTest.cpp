// The upgrade menu on the real game scene: a row's look, texts and price follow the currency it
// is paid in, also while the menu is hidden; a press buys one level in one saved change or says
// why not; holding repeats; the highest level has its own form; the badge follows affordability.
#include <string>

#include "MenuFixture.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace uitest {
namespace {

namespace names = ui::names;
namespace keys = farm::savekeys;
using farm::Upgrade;

// Exercises the upgrade rows from price table to purchase. Tests that need known prices fill the
// skills_ tables before boot(), then set gold or gems in the model and read the row's button,
// price and texts together with the badge. Presses and holds go through the buy button, and their
// effect is read back from the model, the save, the toasts and the head-up display. These keys
// build both the row's and its button's object name.
constexpr const char* kEggField = "EggFieldMax";
constexpr const char* kSpeed = "outEggSpeedTag";
constexpr const char* kEggPrice = "eggCostUpTag";

class SkillMenuTest : public MenuTest {
  protected:
    // Joins file, key and value of each saved entry, so comparing two results reveals a changed
    // value as well as an added or missing entry.
    std::string savedText() {
        std::string out;
        for (const engine::SaveEntry& e : saves().dumpAll())
            out += e.file + "/" + e.key + "=" + e.value + "\n";
        return out;
    }
    std::string face(const std::string& key) {
        return pictureUnder(upgradeRow(key), buyButton(key));
    }
    std::string title(const std::string& key) {
        return textUnder(upgradeRow(key), names::kRowTitle);
    }
    std::string price(const std::string& key) {
        return textUnder(upgradeRow(key), names::kRowPrice);
    }
    void open() {
        tap(names::kUpgradeMenuButton);
        ASSERT_TRUE(upgrades().showing());
    }
};

TEST_F(SkillMenuTest, OpensOverTheDimmedFieldAndItsCloseButtonOrTheBackKeyClosesIt) {
    boot();
    EXPECT_FALSE(shown(names::kUpgradeMenu));
    open();
    EXPECT_TRUE(shown(names::kPopupDim));
    // The click lock has to go on and off with the menu; left on after closing, it would keep the
    // field from taking clicks.
    EXPECT_TRUE(toolkit::InputClickSystem2D::Existing()->isInputLock);
    tap(names::kUpgradeCloseButton);
    EXPECT_FALSE(shown(names::kUpgradeMenu));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_FALSE(toolkit::InputClickSystem2D::Existing()->isInputLock);

    open();
    engine::Input::get().injectKey(engine::Key::Back);
    // The injected key is handled as the engine steps, so frames must run before the menu can be
    // seen closed.
    eng().stepFrames(2, kDt);
    EXPECT_FALSE(shown(names::kUpgradeMenu));
    EXPECT_FALSE(shown(names::kPopupDim));
}

TEST_F(SkillMenuTest, TooLittleGoldToastsAndChangesNothingThenEnoughBuysTheLevelInOneChange) {
    // Indexed by the level being bought: at level 0 the row asks for entry 1 (1000), and at level
    // 1 for entry 2 (2000).
    skills_.eggFieldMaxCostData = {0, 1000, 2000};
    skills_.chickenFieldMaxCostData = {0, 1000};  // no other gold row is affordable either
    boot();
    byHand(model()).setGold(500);
    open();
    EXPECT_EQ(face(kEggField), "Ui/btn_grey");
    EXPECT_EQ(pictureUnder(upgradeRow(kEggField), "Currency"), "Ui/coin_off");
    EXPECT_EQ(price(kEggField), "1000");
    EXPECT_FALSE(upgradeBadge());

    // Snapshot of the whole save, to show that the refused press writes nothing at all.
    const std::string before = savedText();
    tap(buyButton(kEggField));
    EXPECT_EQ(toastCount("보유 골드가 부족합니다."), 1);
    EXPECT_EQ(model().level(Upgrade::MaxEggField), 0);
    EXPECT_EQ(model().gold(), 500);
    EXPECT_EQ(savedText(), before);
    EXPECT_EQ(text(app::farm_names::kEggCountText), "0/10");

    // Gold arriving while the menu is open: the row lights up, and so does the badge.
    byHand(model()).setGold(5000);
    EXPECT_EQ(face(kEggField), "Ui/btn_green");
    EXPECT_TRUE(upgradeBadge());
    tap(buyButton(kEggField));
    EXPECT_EQ(model().level(Upgrade::MaxEggField), 1);
    EXPECT_EQ(model().gold(), 4000);
    // Gold spent on an upgrade also counts toward the gold quest: 5000 - 1000 leaves 4000 and adds
    // 1000 to the counter.
    EXPECT_EQ(model().questCount(farm::Quest::UseGold), 1000);
    EXPECT_EQ(saves().getInt(keys::kSkillUpgradeLv, "MaxEggFieldLvPassive", 0), 1);
    EXPECT_EQ(saves().getLong(keys::kCost, keys::kCostGold, 0), 4000);
    EXPECT_EQ(saves().getLong(keys::kQuestList, "useGoldCountTag", 0), 1000);
    // The field's maximum on the head-up display, at once.
    EXPECT_EQ(text(app::farm_names::kEggCountText), "0/20");
    // The 9 is the highest level and does not come from the length of the three-entry price table
    // above.
    EXPECT_EQ(title(kEggField), "많이 품어라!(1/9)");
    EXPECT_EQ(textUnder(upgradeRow(kEggField), names::kRowDescription),
              "필드에 생성된 알의 최대갯수가\n20 >> 30로 증가합니다.");
    EXPECT_EQ(price(kEggField), "2000");
    // Only the purchase makes this sound; the refused press before it was silent.
    EXPECT_EQ(played("BUYER_sale"), 1);
    EXPECT_EQ(toastCount("보유 골드가 부족합니다."), 1);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(SkillMenuTest, GemsEarnedWhileTheMenuIsHiddenLightTheGemRowsAndTheBadgeAtOnce) {
    // Both gold rows are priced out of reach, so the badge can only answer to the gems.
    skills_.chickenFieldMaxCostData = {0, 1000};
    skills_.eggFieldMaxCostData = {0, 1000};
    boot();
    ASSERT_FALSE(upgrades().showing());
    EXPECT_FALSE(upgradeBadge());
    byHand(model()).setGems(10);  // the laying-speed row costs 10, the egg-price row 5
    EXPECT_TRUE(upgradeBadge());
    EXPECT_EQ(face(kSpeed), "Ui/btn_green");
    EXPECT_EQ(face(kEggPrice), "Ui/btn_green");
    EXPECT_EQ(pictureUnder(upgradeRow(kSpeed), "Currency"), "Ui/gem_on");
    // One gem short of the cheapest gem row, so neither can be bought and the badge goes off
    // again.
    byHand(model()).setGems(4);
    EXPECT_FALSE(upgradeBadge());
    EXPECT_EQ(face(kSpeed), "Ui/btn_grey");
}

TEST_F(SkillMenuTest, AnEggPricePurchaseRepricesTheWaitingBuyers) {
    boot();
    model().createBuyer(10);
    ASSERT_EQ(model().buyers().size(), 1u);
    // Ten eggs at 25 gold each.
    EXPECT_EQ(model().buyers()[0]->price, 250);
    byHand(model()).setGems(100);
    open();
    tap(buyButton(kEggPrice));  // 5 gems, +1.5 gold an egg (used whole: +1)
    EXPECT_EQ(model().gems(), 95);
    // The buyer was already waiting with a price of 250; the purchase must update it to 10 x 26.
    EXPECT_EQ(model().buyers()[0]->price, 260);
    // Fractions are dropped from the sum, not from each step: 25 + 1.5 shows as 26, and another
    // 1.5 makes 28.
    EXPECT_EQ(textUnder(upgradeRow(kEggPrice), names::kRowDescription),
              "알의 판매 가격이\n26 >> 28로 상승합니다.");
}

TEST_F(SkillMenuTest, HoldingAGemRowBuysWhatTheGemsPayForThenToastsOnEachRepeat) {
    skills_.outEggSpeedData = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    // At 10 gems a level, 30 gems pay for exactly three levels; the tables go on to level 5, so it
    // is the gems that run out.
    skills_.outEggSpeedCostData = {0, 10, 10, 10, 10, 10};
    boot();
    byHand(model()).setGems(30);
    open();
    hold(buyButton(kSpeed), 2.5f);  // the press and then a repeat every 0.6 s down to 0.2 s
    EXPECT_EQ(model().level(Upgrade::OutEggSpeed), 3);
    EXPECT_EQ(model().gems(), 0);
    const int short_ = toastCount("보유 보석이 부족합니다.");
    // A lower bound, because the exact number of repeats depends on their timing; the next check
    // makes sure no other message was shown.
    EXPECT_GE(short_, 3);
    EXPECT_EQ(static_cast<int>(toasts().size()), short_);
    EXPECT_EQ(title(kSpeed), "빨리 낳아라!(3/50)");
    // Level 3 reads entry 3 (0.3) and the next level entry 4 (0.4), written as percentages.
    EXPECT_EQ(textUnder(upgradeRow(kSpeed), names::kRowDescription),
              "닭이 자동으로 알을 낳는 시간이\n30.00% >> 40.00% 빨라집니다.");
    // Released: no more repeats.
    seconds(2);
    EXPECT_EQ(toastCount("보유 보석이 부족합니다."), short_);
}

TEST_F(SkillMenuTest, TheHighestLevelShowsItsOwnFormAndAPressSaysNothing) {
    skills_.eggFieldMaxCostData = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // levels 1 to 9
    boot();
    byHand(model()).setGold(100);
    open();
    // Long enough for nine purchases at 1 gold each, which leaves 100 - 9 = 91.
    hold(buyButton(kEggField), 4);
    EXPECT_EQ(model().level(Upgrade::MaxEggField), 9);
    EXPECT_EQ(model().gold(), 91);
    EXPECT_EQ(title(kEggField), "많이 품어라! Max9");
    // The maximum starts at 10 and grows by 10 a level, so level 9 gives 100.
    EXPECT_EQ(textUnder(upgradeRow(kEggField), names::kRowDescription),
              "최대레벨에 도달했습니다.\n필드에 알의 최대갯수 100");
    EXPECT_EQ(price(kEggField), "-");
    // Grey although 91 gold is left: at the highest level the button no longer follows the money.
    EXPECT_EQ(face(kEggField), "Ui/btn_grey");
    EXPECT_EQ(text(app::farm_names::kEggCountText), "0/100");
    tap(buyButton(kEggField));
    // Covers the hold as well as the extra tap, so repeats that ran on past level 9 were silent
    // too.
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(model().gold(), 91);
}

TEST_F(SkillMenuTest, GoldRowsWriteThePriceInUnitsAndGemRowsAsAPlainNumber) {
    skills_.chickenFieldMaxCostData = {0, 123456789};
    skills_.outEggSpeedCostData = {0, 12345};
    skills_.outEggSpeedData = {0, 0.5f};
    boot();
    // 123456789 is 1.23456789 times 억 (100,000,000), cut to two decimals; the same rule would turn
    // the gem price 12345 into 1.23만.
    EXPECT_EQ(price("ChickenFieldMax"), "1.23억");
    EXPECT_EQ(price(kSpeed), "12345");
}

}  // namespace
}  // namespace uitest
