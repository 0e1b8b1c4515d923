// The chicken shop and the collection in the real game scene: which rows open, what they say,
// buying odds with a held button, claiming collection rewards, and the two menus' badges.
#include <string>
#include <vector>

#include "../UiFixture.h"
#include "ui/chickens/ChickenShopMenu.h"
#include "ui/chickens/CollectionMenu.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

namespace names = ui::names;

// Drives the chicken shop and the collection by their real buttons. Levels are turned into item
// tags, which find the rows and also end the names of the buy and claim buttons. The tests set up
// levels, odds and gems in the model, then read the result from the row's labels, its cover, the
// menu badges and the gem balance.
class ChickenListsTest : public UiTest {
  protected:
    ui::ChickenShopMenu& shop() { return *uiManager().chickenShopMenu.get(); }
    ui::CollectionMenu& collection() { return *uiManager().collectionMenu.get(); }
    ui::ListItemUI& shopRow(int level) { return *shop().getItem(tag(level)); }
    ui::ListItemUI& card(int level) {
        for (ui::ListItemUI* slot : collection().slots())
            if (slot->itemTag == tag(level)) return *slot;
        // Records the failure and then returns the first slot, so the caller still gets a valid
        // reference. That needs at least one slot to exist.
        ADD_FAILURE() << "no card of level " << level;
        return *collection().slots().front();
    }
    // True when the cover is on and the board is off. Expecting false therefore passes as soon as
    // one of the two has changed.
    static bool covered(const ui::ListItemUI& slot) {
        return slot.hidenObj->activeSelf() && !slot.boardObj->activeSelf();
    }
    // Hides any other text() within these tests, so labels are passed as references here and not
    // by name. A missing label reads as empty text.
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : ""; }
    void openShop() {
        tap(names::kShopMenuButton);
        // A failed assertion here leaves just this helper; the test that called it carries on.
        ASSERT_TRUE(shown(names::kChickenShopMenu));
    }
    void closeShop() { tap(names::kSalesCloseButton); }
    std::string buyName(int level) { return names::kShopBuyPrefix + tag(level); }
    // The finger on a widget for a while, then off.
    void hold(const std::string& name, float secondsHeld) {
        const engine::Vec2 p = centreOf(object(name));
        engine::Input::get().injectTouch(engine::TouchPhase::Began, p);
        seconds(secondsHeld);
        engine::Input::get().injectTouch(engine::TouchPhase::Ended, p);
        // Two frames let the release be handled before the caller checks the result.
        eng().stepFrames(2, kDt);
    }
    // A missing badge reads the same as one that is switched off.
    bool badge(const engine::Ref<engine::GameObject>& b) { return b && b->activeSelf(); }
    // Reaching a level opens its popup; the tests that only want the level close it again.
    void reach(int level) {
        model().setHighLevel(level);
        eng().stepFrames(1, kDt);
        if (shown(names::kChickenOpenPopup)) tap(names::kChickenOpenOkButton);
    }
};

// Starts with no level above 1 reached, then reaches level 2 and checks that its row opens while
// level 3 stays covered.
TEST_F(ChickenListsTest, ANewFarmCoversEveryShopRowAndEveryCardButTheFirst) {
    boot();
    openShop();
    for (int level = 2; level <= 4; ++level)
        EXPECT_TRUE(covered(shopRow(level))) << level;
    closeShop();
    tap(names::kCollectionMenuButton);
    EXPECT_FALSE(covered(card(1)));
    EXPECT_EQ(text(card(1).textChicken), model().chickenTable()->getData(1)->mergeName);
    // The number made is padded to three digits, and the first reward is due at 100.
    EXPECT_EQ(text(card(1).stateText), "000/100");
    for (int level = 2; level <= 4; ++level)
        EXPECT_TRUE(covered(card(level))) << level;
    tap(names::kCollectionCloseButton);

    // The first level 2 chicken: the next opening of the shop opens its row.
    reach(2);
    openShop();
    EXPECT_FALSE(covered(shopRow(2)));
    EXPECT_TRUE(covered(shopRow(3)));
    EXPECT_EQ(text(shopRow(2).textChicken),
              model().chickenTable()->getData(2)->mergeName + " (00/20)");
    EXPECT_EQ(text(shopRow(2).textSub), "닭 구매할때 해당 닭이 나올 확률 1.00% 증가");
    EXPECT_EQ(text(shopRow(2).costText), "10");
}

// Row 3 is open because level 2 has odds level 10. Row 4 stays covered at odds level 9 of the kind
// below, although level 4 itself has been reached.
TEST_F(ChickenListsTest, ARowOpensWhenTheKindBelowReachesOddsLevelTen) {
    boot();
    reach(4);
    byHand(model()).raiseOdds(tag(2), 10);
    byHand(model()).raiseOdds(tag(3), 9);
    model().grantGems(100);
    openShop();
    EXPECT_FALSE(covered(shopRow(3)));
    EXPECT_TRUE(covered(shopRow(4)));
    // The purchase that takes level 3 to odds level 10 uncovers level 4 at once.
    tap(buyName(3));
    EXPECT_EQ(model().oddsLevel(tag(3)), 10);
    // The price is 10 at odds level 0 and rises by 1 a level, so going from 9 to 10 costs 19 and
    // leaves 181 gems.
    EXPECT_EQ(model().gems(), 100 + 100 - 19);  // the new level paid 100 once
    EXPECT_FALSE(covered(shopRow(4)));
    EXPECT_EQ(text(shopRow(3).textChicken),
              model().chickenTable()->getData(3)->mergeName + " (10/20)");
    EXPECT_EQ(played("BUYER_sale"), 1);
}

TEST_F(ChickenListsTest, HoldingForExactlyThreeLevelsStopsWithoutAToastAndAFreshPressSaysSo) {
    boot();
    reach(2);  // pays 100 gems
    // Leaves exactly 33 gems, the price of the first three levels, so the held button runs out
    // right after the third.
    model().spendGems(model().gems() - (10 + 11 + 12));
    openShop();
    hold(buyName(2), 3);
    EXPECT_EQ(model().oddsLevel(tag(2)), 3);
    EXPECT_EQ(model().gems(), 0);
    // The lock ends the repeats quietly; the toast is kept for a new press on the locked button.
    EXPECT_TRUE(shopRow(2).btn->isLock);
    EXPECT_TRUE(farmtest::toastsIn(log()).empty());

    tap(buyName(2));
    EXPECT_EQ(farmtest::toastsIn(log()), (std::vector<std::string>{"보유 보석이 부족합니다."}));
    EXPECT_EQ(model().oddsLevel(tag(2)), 3);
    EXPECT_EQ(model().gems(), 0);
}

TEST_F(ChickenListsTest, TheTopOddsLevelLocksTheButtonAndSaysEveryUpgradeIsDone) {
    boot();
    reach(2);
    byHand(model()).raiseOdds(tag(2), 19);
    // Plenty of gems, so the lock after the purchase comes from reaching level 20 and not from a
    // lack of gems.
    model().grantGems(1000);
    openShop();
    tap(buyName(2));
    EXPECT_EQ(model().oddsLevel(tag(2)), 20);
    EXPECT_EQ(text(shopRow(2).textSub), "모든 업그레이드가 끝났습니다.\n발동확률 20.00");
    EXPECT_EQ(text(shopRow(2).costText), "-");
    EXPECT_TRUE(shopRow(2).btn->isLock);
}

// The badge needs both an open row and the gems for it. Once the row is open, it must follow the
// gems with the shop closed.
TEST_F(ChickenListsTest, TheShopBadgeFollowsAnAffordableOpenRow) {
    boot();
    EXPECT_FALSE(badge(gm().hud->labAlert));
    reach(2);  // 100 gems: the level 2 row is open and affordable once the shop has looked
    openShop();
    closeShop();
    EXPECT_TRUE(badge(gm().hud->labAlert));
    model().spendGems(model().gems());
    EXPECT_FALSE(badge(gm().hud->labAlert));
    // Ten gems are exactly the price of the first odds level, so being just able to pay is enough.
    model().grantGems(10);
    EXPECT_TRUE(badge(gm().hud->labAlert));
}

TEST_F(ChickenListsTest, EveryHundredMadePaysAHundredGemsAndTheBadgeFollows) {
    boot();
    // With 250 made, the rewards for 100 and 200 are both waiting, to be claimed one press at a
    // time.
    byHand(model()).inputChicken(tag(1), 250);  // made 250, reward level 1
    EXPECT_TRUE(badge(gm().hud->collectionAlert));
    tap(names::kCollectionMenuButton);
    EXPECT_EQ(text(card(1).costText), "100");
    // The card shows either a waiting reward or the progress: the progress text stays empty until
    // the rewards are claimed.
    EXPECT_EQ(text(card(1).stateText), "");
    const std::int64_t gems = model().gems();
    tap(names::kCollectionClaimPrefix + tag(1));
    EXPECT_EQ(model().gems(), gems + 100);
    EXPECT_EQ(text(card(1).costText), "100");  // 200 reached as well
    tap(names::kCollectionClaimPrefix + tag(1));
    EXPECT_EQ(model().gems(), gems + 200);
    EXPECT_EQ(text(card(1).costText), "");
    EXPECT_EQ(text(card(1).stateText), "250/300");
    // Reward level 3 points at the next goal, 300, which matches the 250/300 on the card.
    EXPECT_EQ(model().rewardLevel(tag(1)), 3);
    tap(names::kCollectionClaimPrefix + tag(1));  // nothing waits: nothing paid
    EXPECT_EQ(model().gems(), gems + 200);
    tap(names::kCollectionCloseButton);
    EXPECT_FALSE(badge(gm().hud->collectionAlert));
}

TEST_F(ChickenListsTest, TheBackKeyClosesAMenuAndThePopupOpenedOverIt) {
    boot();
    openShop();
    reach(2);  // the new level's popup comes up over the shop
    // Set directly and not through reach(), which would close the popup again. The popup has to
    // stay open above the shop.
    model().setHighLevel(3);
    eng().stepFrames(1, kDt);
    ASSERT_TRUE(shown(names::kChickenOpenPopup));
    // One key press closes one layer, the latest first: the popup goes and the shop stays until
    // the second press.
    engine::Input::get().injectKey(engine::Key::Back);
    eng().stepFrames(1, kDt);
    EXPECT_FALSE(shown(names::kChickenOpenPopup));
    EXPECT_TRUE(shown(names::kChickenShopMenu));
    engine::Input::get().injectKey(engine::Key::Back);
    eng().stepFrames(1, kDt);
    EXPECT_FALSE(shown(names::kChickenShopMenu));
}

}  // namespace
}  // namespace uitest
