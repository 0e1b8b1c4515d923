// The buyer list: rows for the ledger's buyers, selling with its farewell, the VIP offer, the
// VIP patience and departure, the countdown to the next buyer, and row reuse.
#include <algorithm>
#include <limits>
#include <string>

#include "../UiFixture.h"
#include "engine/core/Transform.h"
#include "toolkit/fx/ParticleManager.h"
#include "ui/buyers/BuyerDetailTop.h"
#include "ui/buyers/BuyerListTop.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/buyers/VipBuyerPopup.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"

namespace uitest {
namespace {

namespace names = ui::names;
using farm::TycoonDataManager;
using ui::BuyerRequestInfo;

// Helpers for driving the buyer list through the booted game scene: rows and their parts are found
// by object name, while the sale results are read from the ledger, the model and the saves. The
// tests put eggs and a buyer in the books, tap the row's sell button, then step time on to see the
// farewell, the VIP patience or the countdown move. Row names are handed out again when a row
// leaves, so a test that follows one row over time must keep the reference it took at the start.
class BuyerListTest : public UiTest {
  protected:
    static std::string rowName(int i) {
        return ui::BuyerListTop::kRowNamePrefix + std::to_string(i);
    }
    // Looks the row up afresh at each call, so after a departure the same index can give a
    // different component.
    BuyerRequestInfo& row(int i) { return *object(rowName(i)).getComponent<BuyerRequestInfo>(); }
    engine::GameObject& part(int i, const char* name) { return objectUnder(rowName(i), name); }
    // Asks for activeInHierarchy, so a part also counts as hidden when just one of its parents is
    // switched off.
    bool partShown(int i, const char* name) { return part(i, name).activeInHierarchy(); }
    engine::GameObject& sellButton(int i) { return part(i, names::kBuyerSellButton); }
    ui::VipBuyerPopup& vipPopup() { return *uiManager().VipPopup(); }
    toolkit::ParticleManager& fx() { return *toolkit::ParticleManager::Existing(); }
    // Reads the saved log file and not the model, with 0 standing for a counter that was never
    // written.
    int logCounter(const char* key) {
        return saves().getInt(farm::savefiles::LogData::file, key, 0);
    }

    // A VIP buyer asking for a few eggs (an empty stock keeps the request at 1 to 5), then
    // enough eggs to serve it.
    farm::BuyerPtr vipBuyer(std::int32_t price = 0) {
        model().createBuyerNow(true);
        farm::BuyerPtr vip = ledger().BuyerList().back();
        // Price 0 keeps the price the buyer came with. Another price is written straight into the
        // ledger's buyer, which announces nothing by itself, so buyerChange() has to follow for
        // the list to hear of it.
        if (price > 0) {
            vip->price = price;
            ledger().buyerChange();
        }
        // Ten eggs cover the largest request of 5, so the sell button is up when the helper
        // returns.
        byHand(model()).addEggs(10);
        return vip;
    }
    // The thanks and farewell texts come from a list of lines, so the tests accept whichever one
    // was picked. The match must be exact.
    static bool isLine(const std::string& text, const auto& lines) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// Follows one ordinary sale from the tap through the farewell to a restart. Twelve of 20 eggs
// leave 8, and the price of 300 takes the starting gold of 200 to 500.
TEST_F(BuyerListTest, SellingTwelveEggsPaysTakesTheEggsAndPlaysTheFarewell) {
    boot();
    byHand(model()).addEggs(20);
    model().createBuyer(12);
    // Held as a reference because the checks go on after the buyer has left the ledger and the row
    // is playing its farewell.
    BuyerRequestInfo& sold = row(0);
    EXPECT_EQ(sold.priceText->text(), "300");
    EXPECT_EQ(sold.stateText->text(), "12");
    ASSERT_TRUE(sellButton(0).activeInHierarchy());

    tap(sellButton(0));
    EXPECT_EQ(ledger().TotalEggAmount(), 8);
    EXPECT_EQ(model().gold(), 200 + 300);
    EXPECT_TRUE(ledger().BuyerList().empty());
    // Twelve eggs were sold but ten icons fly, the limit that FlightTest checks on both sides.
    EXPECT_EQ(fx().coinThrowPool.getActiveCount(), 10);
    EXPECT_EQ(fx().eggThrowPool.getActiveCount(), 10);
    EXPECT_EQ(played("BUYER_sale"), 1);
    EXPECT_TRUE(isLine(sold.lastSucceseText->text(), BuyerRequestInfo::succeseScript))
        << sold.lastSucceseText->text();
    EXPECT_TRUE(partShown(0, "Thanks"));
    EXPECT_FALSE(partShown(0, "Info"));
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerSale), 1);
    EXPECT_EQ(logCounter(farm::savefiles::LogData::buyerSaleTag), 1);
    // Ordinary and VIP sales have separate counters, and a sale must move just its own.
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerVipSale), 0);

    // The day's sale quest is booked with the sale itself, before the farewell plays.
    EXPECT_EQ(model().questCount(farm::Quest::BuyerSale), 1);
    // 0.7 s of thanks, then 0.2 s of shrinking.
    seconds(0.75f);
    // At 0.75 s the row is inside the shrink, which runs from 0.7 to 0.9 s, so it must still be
    // active. The next step ends at 1.05 s, past the end.
    EXPECT_TRUE(sold.gameObject().activeSelf());
    seconds(0.3f);
    EXPECT_FALSE(sold.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(sold.transform().localScale().y, 0);
    // Still 1: the end of the animation must not book the quest a second time.
    EXPECT_EQ(model().questCount(farm::Quest::BuyerSale), 1);

    // Quitting and booting again reads the books back from the save, which shows that the eggs and
    // the gold were both stored.
    eng().quit();
    boot();
    EXPECT_EQ(ledger().TotalEggAmount(), 8);
    EXPECT_EQ(model().gold(), 500);
}

// One request size and the number of coins, and likewise of eggs, that should fly for it: the
// request itself up to 10, then 10.
struct FlightCase {
    std::int32_t request;
    int icons;
};

class FlightTest : public BuyerListTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, CoinsAndEggsFlyOnePerEggUpToTen) {
    boot();
    // A hundred eggs cover the largest request in the list, so the sell button is there in each
    // case.
    byHand(model()).addEggs(100);
    model().createBuyer(GetParam().request);
    tap(sellButton(0));
    EXPECT_EQ(fx().coinThrowPool.getActiveCount(), GetParam().icons);
    EXPECT_EQ(fx().eggThrowPool.getActiveCount(), GetParam().icons);
}

// Below, at and above the limit of ten icons.
INSTANTIATE_TEST_SUITE_P(Requests, FlightTest,
                         ::testing::Values(FlightCase{3, 3}, FlightCase{10, 10},
                                           FlightCase{12, 10}),
                         [](const auto& info) {
                             // Gives names such as Asks12. GoogleTest needs them to be unique, so
                             // two cases with the same request would clash.
                             return "Asks" + std::to_string(info.param.request);
                         });

// The stock is taken from 0 to exactly 12 for a request of 12, so equality must count as covered.
// Adding the eggs has to refresh the row without a new buyer arriving.
TEST_F(BuyerListTest, TheSellButtonComesWhenTheStockCoversTheRequest) {
    boot();
    model().createBuyer(12);
    EXPECT_FALSE(sellButton(0).activeInHierarchy());
    EXPECT_TRUE(partShown(0, "ShortTag"));
    tap(sellButton(0));  // where it would be: nothing happens
    EXPECT_EQ(ledger().BuyerList().size(), 1u);

    byHand(model()).addEggs(12);
    EXPECT_TRUE(sellButton(0).activeInHierarchy());
    EXPECT_FALSE(partShown(0, "ShortTag"));
    EXPECT_TRUE(partShown(0, "SaleOn"));
}

// For a VIP the sell button opens the offer and sells nothing yet. Pressing the video button
// starts the video, and the sale is booked after it has been watched: 500 times 10 on top of the
// starting 200 makes 5200 gold.
TEST_F(BuyerListTest, AVipOfferShowsBothPricesAndTheVideoSalePaysTenTimes) {
    boot();
    vipBuyer(500);
    EXPECT_EQ(rowName(0), row(0).gameObject().name());
    tap(sellButton(0));
    ASSERT_TRUE(shown(names::kVipBuyerPopup));
    EXPECT_TRUE(shown(names::kPopupDim));
    EXPECT_EQ(text(names::kVipBasicPriceText), "500");
    EXPECT_EQ(text(names::kVipRewardPriceText), "5000");
    // The buyer is still in the ledger, so opening the offer has not sold anything.
    EXPECT_TRUE(ledger().BuyerList().size() == 1u);

    // The count so far is kept because earlier taps may have played the same sound. The video
    // button must add none.
    const int clicks = played("UI_menuBtn");
    tap(names::kVipAdSaleButton);
    EXPECT_EQ(played("UI_menuBtn"), clicks);
    watchVideo();
    EXPECT_EQ(model().gold(), 200 + 5000);
    EXPECT_TRUE(ledger().BuyerList().empty());
    EXPECT_FALSE(model().vipOn());
    EXPECT_FALSE(shown(names::kVipBuyerPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_TRUE(partShown(0, "Thanks"));
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerVipSale), 1);
    EXPECT_EQ(logCounter(farm::savefiles::LogData::buyerVipSaleTag), 1);
    // A VIP sale stays out of the ordinary counter, the mirror of the check in the ordinary sale's
    // test.
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerSale), 0);
}

// A video closed early pays nothing and must leave the popup usable: isRewarding is false again,
// and the basic button still sells at 500, giving 700 gold.
TEST_F(BuyerListTest, AVideoClosedEarlyLeavesTheOfferAndTheNormalSalePaysTheNormalPrice) {
    boot();
    vipBuyer(500);
    tap(sellButton(0));
    tap(names::kVipAdSaleButton);
    closeVideoEarly();
    EXPECT_TRUE(shown(names::kVipBuyerPopup));
    EXPECT_FALSE(vipPopup().isRewarding);
    EXPECT_EQ(model().gold(), 200);

    tap(names::kVipBasicSaleButton);
    EXPECT_EQ(model().gold(), 200 + 500);
    EXPECT_FALSE(shown(names::kVipBuyerPopup));
}

// Half the 32-bit maximum is 1073741823, and ten times that is far past 2147483647. The price must
// stop at that maximum instead of wrapping round.
TEST_F(BuyerListTest, APriceTenTimesPastTheEndSticksThere) {
    boot();
    vipBuyer(std::numeric_limits<std::int32_t>::max() / 2);
    tap(sellButton(0));
    tap(names::kVipAdSaleButton);
    watchVideo();
    // The sum is made in 64 bits, because 200 plus the 32-bit maximum would overflow an int.
    EXPECT_EQ(model().gold(), 200 + std::int64_t{std::numeric_limits<std::int32_t>::max()});
}

// The open offer must pause the patience, and closing it must let the time run on from where it
// stopped.
TEST_F(BuyerListTest, WhileTheOfferShowsTheVipWaitsAndItsGaugeStandsStill) {
    boot();
    const farm::BuyerPtr vip = vipBuyer();
    seconds(10);
    BuyerRequestInfo& waiting = row(0);
    tap(sellButton(0));
    ASSERT_TRUE(shown(names::kVipBuyerPopup));
    const float patience = waiting.vipTime;
    const float fill = waiting.vipTimeImage->fillAmount();
    // Ten of about 60 seconds are used up, which leaves 50.
    EXPECT_NEAR(patience, 50, 0.2f);

    // Twice the whole patience: without the pause the VIP would be gone long before the offer is
    // closed.
    seconds(120);
    // Compared exactly, since a paused timer may not lose even one frame's worth of time.
    EXPECT_EQ(waiting.vipTime, patience);
    EXPECT_EQ(waiting.vipTimeImage->fillAmount(), fill);
    tap(names::kVipCloseButton);
    EXPECT_FALSE(shown(names::kVipBuyerPopup));
    ASSERT_EQ(ledger().BuyerList().size(), 1u);
    EXPECT_EQ(ledger().BuyerList().front(), vip);

    seconds(1);
    EXPECT_NEAR(waiting.vipTime, patience - 1, 0.1f);
}

// A departure counts for the day's quest but not as a sale. The second half checks that a row
// reused from the pool carries nothing over from the VIP who had it before.
TEST_F(BuyerListTest, AVipOutOfPatienceLeavesAndItsRowComesBackFreshForTheNextBuyer) {
    boot();
    model().createBuyerNow(true);
    BuyerRequestInfo& leaving = row(0);
    // Just past the patience of about 60 s and still within the farewell, so its text can be read
    // before the row is switched off.
    seconds(60.3f);
    EXPECT_TRUE(ledger().BuyerList().empty());
    EXPECT_FALSE(model().vipOn());
    EXPECT_EQ(model().totalRequestEggs(), 0);
    EXPECT_TRUE(partShown(0, "Farewell"));
    EXPECT_TRUE(isLine(leaving.lastfailText->text(), BuyerRequestInfo::failScript))
        << leaving.lastfailText->text();
    EXPECT_EQ(model().questCount(farm::Quest::BuyerSale), 1);  // booked with the departure

    seconds(1);
    EXPECT_FALSE(leaving.gameObject().activeSelf());
    EXPECT_EQ(model().questCount(farm::Quest::BuyerSale), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerSale), 0);
    EXPECT_EQ(model().lifetime(farm::Lifetime::BuyerVipSale), 0);
    EXPECT_EQ(played("BUYER_sale"), 0);

    model().createBuyer(5);
    BuyerRequestInfo& next = row(0);
    // An assertion that ends the test, because the checks below prove a proper reset only if the
    // row really is the one the VIP left.
    ASSERT_EQ(&next, &leaving);  // the pool gave the same row back
    EXPECT_FALSE(partShown(0, "Farewell"));
    EXPECT_TRUE(partShown(0, "Info"));
    EXPECT_TRUE(partShown(0, "BgBasic"));
    EXPECT_FALSE(partShown(0, "BgVip"));
    EXPECT_FALSE(partShown(0, "VipTag"));
    EXPECT_FALSE(partShown(0, "VipGauge"));
    // The farewell shrinks the height to 0, so a row that was not reset would come back active but
    // invisible.
    EXPECT_FLOAT_EQ(next.transform().localScale().y, 1);
    EXPECT_EQ(next.vipTime, BuyerRequestInfo::kVipPatience);
    EXPECT_EQ(next.vipTimeImage->fillAmount(), 1);
    EXPECT_EQ(next.stateText->text(), "5");
    seconds(90);
    EXPECT_EQ(ledger().BuyerList().size(), 1u);  // an ordinary buyer never runs out of patience
}

// The buyer is taken out of the ledger behind the open popup, which must then refuse the sale: a
// toast, one log entry, both layers closed and no gold paid.
TEST_F(BuyerListTest, SellingToABuyerWhoHasGoneToastsAndClosesTheOffer) {
    boot();
    const farm::BuyerPtr vip = vipBuyer();
    tap(sellButton(0));
    ledger().removeBuyer(vip);
    // Read after the removal, so the comparison covers the button press alone.
    const std::int64_t gold = model().gold();
    tap(names::kVipBasicSaleButton);
    EXPECT_EQ(text(names::kAlertMessage), "해당 바이어에게 판매할 수 없습니다");
    EXPECT_FALSE(shown(names::kVipBuyerPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_EQ(model().gold(), gold);
    EXPECT_EQ(logCount("판매 실패"), 1);
}

// Three buyers ask for 4, 6 and 7 eggs, 17 of the 50 in stock. The first is sold to and still
// leaving when the third arrives.
TEST_F(BuyerListTest, ABuyerArrivingDuringAFarewellGetsARowOfItsOwn) {
    boot();
    byHand(model()).addEggs(50);
    model().createBuyer(4);
    model().createBuyer(6);
    BuyerRequestInfo& first = row(0);
    BuyerRequestInfo& second = row(1);
    tap(sellButton(0));
    model().createBuyer(7);
    auto* list = object(names::kBuyerList).getComponent<ui::BuyerListTop>();
    // The leaving row still counts, though its buyer is already out of the ledger: three rows for
    // two buyers.
    EXPECT_EQ(list->buyerRequestList.size(), 3u);
    EXPECT_TRUE(partShown(0, "Thanks"));  // the leaving row is left as it is
    EXPECT_EQ(second.stateText->text(), "6");
    EXPECT_EQ(row(2).stateText->text(), "7");

    seconds(1.2f);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(list->buyerRequestList.size(), 2u);
    // Once the farewell is over the rows are renumbered, so name 0 now belongs to the row that was
    // 1.
    EXPECT_EQ(&row(0), &second);
    EXPECT_EQ(row(1).stateText->text(), "7");
    // Re-stacked: the rows stand one under the other again.
    EXPECT_NEAR(row(1).RectTran()->anchoredPosition().y - row(0).RectTran()->anchoredPosition().y,
                -ui::views::kBuyerRowSize.y, 0.5f);
}

TEST_F(BuyerListTest, TheDetailViewClosesAtTheNextTouchOnTheField) {
    boot();
    model().createBuyer(12);
    tap(part(0, names::kBuyerDetailButton));
    EXPECT_TRUE(partShown(0, "Detail"));
    EXPECT_FALSE(partShown(0, "List"));
    // Yellow marks a request the stock does not cover; here there are no eggs for the 12 asked.
    EXPECT_EQ(row(0).detailAmount->color(), engine::Color::yellow());

    tapAt({800, 1250});  // open field
    EXPECT_FALSE(partShown(0, "Detail"));
    EXPECT_TRUE(partShown(0, "List"));
}

// The picture opens the detail view over the row: the request and the price, named, whether the
// stock covers the request or not, and the sell button stays under it while it does.
struct DetailCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters and digits.
    const char* name;
    std::int32_t stock;
    // Must agree with the stock: true from 12 eggs up, since the test's buyer asks for 12.
    bool canSell;
};

class DetailViewTest : public BuyerListTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailViewTest, KeepsTheRequestPriceAndSellButtonAndTheListComesBack) {
    const DetailCase& c = GetParam();
    boot();
    byHand(model()).addEggs(c.stock);
    model().createBuyer(12);
    // Taken before the view opens: the row fills the detail labels in advance, and opening must
    // not change them.
    const std::string amount = row(0).detailAmount->text();
    const std::string price = row(0).detailPrice->text();
    ASSERT_FALSE(amount.empty());
    ASSERT_FALSE(price.empty());

    tap(part(0, names::kBuyerDetailButton));
    EXPECT_TRUE(partShown(0, "Detail"));
    EXPECT_FALSE(partShown(0, "List"));
    EXPECT_EQ(row(0).detailAmount->text(), amount);
    EXPECT_EQ(row(0).detailPrice->text(), price);
    EXPECT_GT(row(0).detailAmount->color().a, 0.9f);  // readable either way
    EXPECT_GT(row(0).detailPrice->color().a, 0.9f);
    EXPECT_EQ(row(0).detailAmount->color() == engine::Color::yellow(), !c.canSell);
    EXPECT_EQ(sellButton(0).activeInHierarchy(), c.canSell);

    // Eggs arriving while it is open keep it open, the sell button coming under it.
    byHand(model()).addEggs(12);
    // Twelve more eggs give 17 or 32, so from here on both cases can sell and expect the same.
    EXPECT_TRUE(partShown(0, "Detail"));
    EXPECT_TRUE(sellButton(0).activeInHierarchy());
    EXPECT_NE(row(0).detailAmount->color(), engine::Color::yellow());

    tapAt({800, 1250});  // open field
    EXPECT_FALSE(partShown(0, "Detail"));
    EXPECT_TRUE(partShown(0, "List"));
    EXPECT_EQ(row(0).stateText->text(), amount);
    EXPECT_EQ(row(0).priceText->text(), price);
    EXPECT_TRUE(sellButton(0).activeInHierarchy());
}

// The open detail view must not swallow the tap on the button below it: 20 eggs less 12 leaves 8.
TEST_F(BuyerListTest, TheSellButtonUnderTheDetailViewSells) {
    boot();
    byHand(model()).addEggs(20);
    model().createBuyer(12);
    tap(part(0, names::kBuyerDetailButton));
    ASSERT_TRUE(partShown(0, "Detail"));
    tap(sellButton(0));
    EXPECT_EQ(ledger().TotalEggAmount(), 8);
    EXPECT_TRUE(ledger().BuyerList().empty());
}

INSTANTIATE_TEST_SUITE_P(Stock, DetailViewTest,
                         ::testing::Values(DetailCase{"Short", 5, false},
                                           DetailCase{"Covered", 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyerListTest, TheCountdownShowsWholeSecondsPlusOneAndHidesWhileTheListIsFull) {
    // The rules are changed in the set-up callback. Equal bounds of 3 fix the random wait at 3 s,
    // and a limit of 1 lets a single buyer fill the list.
    boot(at(2026, 12, 22), [](engine::Scene& scene) {
        auto* books = scene.findByName("FarmModel")->getComponent<farm::ModelHost>();
        books->rules.buyerCreateTime = {3, 3};
        books->rules.maxBuyer = 1;
    });
    auto* list = object(names::kBuyerList).getComponent<ui::BuyerListTop>();
    EXPECT_EQ(text(names::kBuyerComingText), "3");
    seconds(2.3f);
    // About 0.7 s is left, which is 0 whole seconds and shows as 1.
    EXPECT_EQ(text(names::kBuyerComingText), "1");
    // The gauge fills as the wait runs down: 1 - 0.7 / 3 is about 0.77.
    EXPECT_NEAR(list->comingGaugeImage->fillAmount(), 1 - ledger().BuyerNextTemp() / 3, 1e-4f);
    EXPECT_GT(list->comingGaugeImage->fillAmount(), 0.7f);

    seconds(1);  // the buyer comes and fills the list
    ASSERT_EQ(ledger().BuyerList().size(), 1u);
    EXPECT_FALSE(shown(names::kBuyerComing));
}

// The panel is opened by calling it directly with a row and its buyer. Its egg count turns from
// red to black when 5 + 7 reaches the 12 asked for, and the sell button appears with it.
TEST_F(BuyerListTest, TheDetailPanelFollowsTheStockAndClosesAtAPressOffIt) {
    boot();
    byHand(model()).addEggs(5);
    model().createBuyer(12);
    auto* detail = object(names::kBuyerDetail).getComponent<ui::BuyerDetailTop>();
    detail->onBuyerDetail(row(0), ledger().BuyerList().front());
    EXPECT_EQ(detail->eggNowUiText->text(), "5");
    EXPECT_EQ(detail->eggNowUiText->color(), engine::Color::red());
    EXPECT_FALSE(shown(names::kBuyerDetailSellButton));

    byHand(model()).addEggs(7);
    EXPECT_EQ(detail->eggNowUiText->text(), "12");
    EXPECT_EQ(detail->eggNowUiText->color(), engine::Color::black());
    EXPECT_TRUE(shown(names::kBuyerDetailSellButton));
    tapAt(centreOf(detail->checkRayImage->gameObject()));
    EXPECT_TRUE(detail->buyTopRectTran->gameObject().activeSelf());  // a press on it keeps it

    tapAt({800, 1250});
    EXPECT_FALSE(detail->buyTopRectTran->gameObject().activeSelf());
    // Closing also lets go of the buyer, so the panel keeps no hold on one who may leave.
    EXPECT_EQ(detail->NowBuyerInfo(), nullptr);
}

}  // namespace
}  // namespace uitest
