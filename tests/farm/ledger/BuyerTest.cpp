/*
 * Runs a farm scene frame by frame and checks how buyers arrive, how many eggs they ask for, what
 * they pay and how they leave. The tests read the books through model() and sell, remove or listen
 * through ledger(), and both work on the same list of shared buyers. An ordinary and a VIP
 * countdown feed that list, and a new request joins a total of promised eggs until a sale or a
 * removal takes it off. A test sets the two waiting ranges in start() before it lets time pass
 * with seconds().
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "farm/model/BuyerData.h"

namespace farmtest {
namespace {

using farm::BuyerPtr;
using farm::TycoonDataManager;

// The default waits of 100 seconds are longer than the time those tests let pass, so only buyers
// made by hand turn up unless a test asks for shorter ranges.
class BuyerTest : public FarmTest {
  protected:
    // The game scene with the buyer ranges the test asks for, set as the editor would.
    void start(engine::Vec2 ordinary = {100, 100}, engine::Vec2 vip = {100, 100}) {
        // The ranges are captured by copy, so the builder does not depend on start()'s parameters
        // still being alive when it runs.
        startScene([=](engine::Scene& scene) {
            farm::FarmRules rules;
            rules.buyerCreateTime = ordinary;
            rules.buyerVIPCreateTime = vip;
            placeBooks(scene, rules);
            place<farm::SkillManager>(scene, "SkillManager");
            auto* chickens = place<farm::MergeDataManager>(scene, "MergeDataManager");
            place<TycoonDataManager>(scene, "TycoonDataManager")->spawner = chickens;
            place<farm::QuestManager>(scene, "QuestManager");
        });
    }
    // Time passes as whole frames, 60 to the second. Adding a half rounds to the nearest frame:
    // 1.1 s gives 66, even if the float product lands just under it.
    void seconds(float s) { eng().stepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // This is the live list, not a snapshot. Copy the BuyerPtr out of it when a buyer must be
    // looked at after leaving the list.
    const std::vector<BuyerPtr>& buyers() { return ledger().BuyerList(); }
    int vipCount() {
        int n = 0;
        for (const auto& b : buyers())
            n += b->isVIP ? 1 : 0;
        return n;
    }
};

TEST_F(BuyerTest, FirstWaitsAreDrawnAtSetUp) {
    // The two ranges do not overlap, so a wait drawn from the wrong one would fail the bounds
    // below.
    start({3, 4}, {7, 8});
    EXPECT_GE(ledger().BuyerNextTime(), 3.0f);
    EXPECT_LE(ledger().BuyerNextTime(), 4.0f);
    // The countdown still equals the full wait: no time has been taken off it yet.
    EXPECT_EQ(ledger().BuyerNextTemp(), ledger().BuyerNextTime());
    EXPECT_GE(model().buyerVipNextTime(), 7.0f);
    EXPECT_LE(model().buyerVipNextTime(), 8.0f);
    EXPECT_TRUE(buyers().empty());
    EXPECT_EQ(model().totalRequestEggs(), 0);
}

TEST_F(BuyerTest, FullListStopsOrdinaryBuyersButAVipStillComes) {
    start({1, 1});
    seconds(8);
    // Eight seconds at one buyer a second is time enough for more than six, so the size shows the
    // limit and not the clock.
    ASSERT_EQ(buyers().size(), 6u);
    EXPECT_TRUE(ledger().checkMaxBuyerCount());
    const float held = ledger().BuyerNextTemp();
    seconds(3);
    EXPECT_EQ(buyers().size(), 6u);
    EXPECT_EQ(ledger().BuyerNextTemp(), held);  // the countdown stands still

    model().rules().buyerVIPCreateTime = {0.5f, 0.5f};
    // Changing the rule alone leaves the wait already drawn, here 100 seconds. It has to be drawn
    // again for the half second to count.
    model().setBuyerVipNextTime();
    seconds(0.6f);
    ASSERT_EQ(buyers().size(), 7u);
    EXPECT_TRUE(buyers().back()->isVIP);
    EXPECT_TRUE(model().vipOn());
    // While the VIP waits its timer stands still, so there is never a second one.
    const float vipWait = model().buyerVipNextTime();
    // Two seconds would be enough for several more VIPs at half a second each if the timer ran.
    seconds(2);
    EXPECT_EQ(model().buyerVipNextTime(), vipWait);
    EXPECT_EQ(vipCount(), 1);
}

// One farm to draw buyers for and the range, both ends included, that their requests must stay in.
struct RequestCase {
    const char* name;
    int eggStock;
    int chickens;  // of the first kind, one egg per laying each
    bool vip;
    int min, max;
    bool everySmallAmount;  // the small request: each of 1..5 turns up
};

class BuyerRequestTest : public BuyerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(BuyerRequestTest, RequestsStayInTheirRange) {
    const RequestCase& c = GetParam();
    start();
    if (c.eggStock) byHand(model()).addEggs(c.eggStock);
    if (c.chickens) byHand(model()).inputChicken(tag(1), c.chickens);
    std::set<int> seen;
    // A single draw proves little about a random range, so each case draws 300 times. If the five
    // small amounts are equally likely, missing one of them is practically impossible.
    for (int i = 0; i < 300; ++i) {
        // Listed and sent away again, so nothing stays promised.
        c.vip ? model().createBuyerNow(true) : model().createBuyerNow(false);
        // The copy keeps the buyer alive after removeBuyer() has taken it off the list.
        const BuyerPtr b = buyers().back();
        ASSERT_GE(b->requestEggAmount, c.min);
        ASSERT_LE(b->requestEggAmount, c.max);
        // A VIP's price is the plain one as well, 25 an egg. The tenfold amount comes only from
        // vipRewardPrice().
        EXPECT_EQ(b->price, b->requestEggAmount * 25);
        EXPECT_EQ(b->isVIP, c.vip);
        EXPECT_FALSE(b->buySprite.empty());
        seen.insert(b->requestEggAmount);
        ledger().removeBuyer(b);
        ASSERT_EQ(model().totalRequestEggs(), 0);
    }
    if (c.everySmallAmount) {
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    }
}

// The bounds are limits that need not be reached. The last argument turns each case into a test
// name, which GoogleTest allows to hold only letters, digits and underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyerRequestTest,
    ::testing::Values(RequestCase{"EmptyFarm", 0, 0, false, 1, 5, true},
                      RequestCase{"EmptyFarmVip", 0, 0, true, 1, 5, true},
                      RequestCase{"ThousandEggsNoChickens", 1000, 0, false, 5, 1200, false},
                      RequestCase{"TenChickens", 0, 10, false, 1, 35, false},
                      RequestCase{"TenChickensVip", 0, 10, true, 5, 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyerTest, RequestsAreSizedFromTheUnpromisedStock) {
    start();
    byHand(model()).addEggs(1000);
    model().createBuyer(1000);  // promises the whole stock
    // 1000 in stock less 1000 promised leaves nothing to size a request from, so the next buyer
    // asks for 1 to 5 as on an empty farm. Sized from the whole stock it could ask for up to 1200.
    EXPECT_EQ(model().unclaimedEggs(), 0);
    model().createBuyerNow(false);
    EXPECT_LE(buyers().back()->requestEggAmount, 5);
}

TEST_F(BuyerTest, SaleMovesEggsAndGoldAndAnnouncesWithTheTimersHeld) {
    start();
    byHand(model()).addEggs(20);
    const std::int64_t gold = model().gold();
    model().createBuyer(12);
    // Collects one entry per call, so the comparison with {true} checks both that there was
    // exactly one announcement and that arrivals were paused during it.
    std::vector<bool> pausedDuringCall;
    ledger().buyerChangeCall.add(
        [&] { pausedDuringCall.push_back(model().buyerArrivalsPaused()); });

    // Handed the list's own entry, as the rows do.
    EXPECT_TRUE(ledger().sellToBuyer(ledger().BuyerList().front()));
    // 20 eggs less the 12 sold leave 8, and 12 eggs at 25 bring 300 gold.
    EXPECT_EQ(ledger().TotalEggAmount(), 8);
    EXPECT_EQ(model().gold(), gold + 300);
    EXPECT_EQ(model().totalRequestEggs(), 0);
    EXPECT_TRUE(buyers().empty());
    EXPECT_EQ(pausedDuringCall, (std::vector<bool>{true}));
    EXPECT_FALSE(model().buyerArrivalsPaused());
    EXPECT_EQ(saves().getInt(farm::savefiles::EggCounts::file, farm::savefiles::EggCounts::Egg, -1),
              8);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(BuyerTest, ShortStockOnlyLogs) {
    start();
    byHand(model()).addEggs(5);
    // A buyer made with a given amount may ask for more than the stock holds, 12 against 5 here.
    const BuyerPtr b = model().createBuyer(12);
    const std::int64_t gold = model().gold();
    EXPECT_FALSE(ledger().sellToBuyer(b));
    EXPECT_EQ(log().count("판매 실패 현재알 : 5  요청 갯수 12"), 1);
    EXPECT_EQ(ledger().TotalEggAmount(), 5);
    EXPECT_EQ(model().gold(), gold);
    // A sale that fails for lack of eggs keeps the buyer waiting and its 12 eggs promised, so it
    // can be tried again later.
    EXPECT_EQ(buyers().size(), 1u);
    EXPECT_EQ(model().totalRequestEggs(), 12);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(BuyerTest, SellingToAGoneBuyerToasts) {
    start();
    byHand(model()).addEggs(50);
    const BuyerPtr sold = model().createBuyer(12);
    const BuyerPtr unlisted = model().drawBuyer(false);  // booked, never listed
    ASSERT_TRUE(ledger().sellToBuyer(sold));
    const std::int64_t gold = model().gold();

    // After one sale 38 eggs remain, enough for another 12, so this refusal comes from the buyer
    // being off the list and not from the stock.
    EXPECT_FALSE(ledger().sellToBuyer(sold));
    EXPECT_FALSE(ledger().sellToBuyer(unlisted));
    EXPECT_FALSE(ledger().sellToBuyer(nullptr));
    EXPECT_EQ(toasts(), (std::vector<std::string>(3, "해당 바이어에게 판매할 수 없습니다")));
    EXPECT_EQ(ledger().TotalEggAmount(), 38);
    EXPECT_EQ(model().gold(), gold);
}

TEST_F(BuyerTest, VipLeavingOrSoldLetsTheVipTimerGoOn) {
    start({100, 100}, {1, 1});
    byHand(model()).addEggs(1000);
    seconds(1.1f);
    // The one second wait has run out after 66 frames. ASSERT stops here, since back() on an empty
    // list would be undefined.
    ASSERT_EQ(vipCount(), 1);
    const BuyerPtr vip = buyers().back();
    const int request = vip->requestEggAmount;
    EXPECT_EQ(model().totalRequestEggs(), request);

    int sends = 0;
    ledger().buyerChangeCall.add([&] { ++sends; });
    ledger().removeBuyer(vip);
    EXPECT_FALSE(model().vipOn());
    EXPECT_EQ(model().totalRequestEggs(), 0);
    EXPECT_TRUE(buyers().empty());
    ledger().removeBuyer(vip);  // already gone: nothing
    // Only the removal that really took a buyer off the list announces a change.
    EXPECT_EQ(sends, 1);

    seconds(1.1f);  // the next one, from the wait drawn at the last arrival
    ASSERT_EQ(vipCount(), 1);
    const BuyerPtr next = buyers().back();
    // Adding the request itself makes sure the stock covers it, whatever size was drawn.
    byHand(model()).addEggs(next->requestEggAmount);
    ASSERT_TRUE(ledger().sellToBuyer(next));
    EXPECT_FALSE(model().vipOn());
    EXPECT_EQ(next.use_count(), 1);  // the list no longer holds it
}

TEST_F(BuyerTest, RepricingFollowsTheEggPrice) {
    start();
    const BuyerPtr b = model().createBuyer(12);
    EXPECT_EQ(b->price, 300);
    int sends = 0;
    ledger().buyerChangeCall.add([&] { ++sends; });
    model().rules().eggPrice = 30;
    model().repriceBuyers();
    // The listed buyer is changed in place, so the pointer held here sees 12 x 30 = 360. The whole
    // pass makes one announcement.
    EXPECT_EQ(b->price, 360);
    EXPECT_EQ(sends, 1);
}

TEST_F(BuyerTest, FastLayingShortensOnlyTheOrdinaryInterval) {
    start({4, 4}, {1.5f, 1.5f});
    model().setFastLaying(true);
    // At five times the speed 0.7 s counts as 3.5 of the 4 seconds, so nobody is due yet.
    seconds(0.7f);
    EXPECT_TRUE(buyers().empty());
    seconds(0.3f);  // 4 seconds of waiting in 0.8, plus the frame that notices
    ASSERT_EQ(buyers().size(), 1u);
    EXPECT_FALSE(buyers().front()->isVIP);
    EXPECT_FALSE(model().vipOn());
    // Now 1.6 s have passed in all, just over the VIP's 1.5 s. At five times the speed it would
    // have come after 0.3 s.
    seconds(0.6f);
    EXPECT_TRUE(model().vipOn());

    model().setFastLaying(false);
    // A fresh wait of 4 seconds makes the result plain: one second at normal speed leaves 3, give
    // or take the rounding of 60 frame steps.
    model().setBuyerNextTime();
    seconds(1.0f);
    EXPECT_NEAR(ledger().BuyerNextTemp(), 3.0f, 0.01f);
}

TEST_F(BuyerTest, TutorialStopsArrivalsButTakesItsOwnBuyer) {
    start({1, 1}, {1, 1});
    model().setTutorialRunning(true);
    const float ordinary = ledger().BuyerNextTemp();
    const float vip = model().buyerVipNextTime();
    // Ten times either wait, so a timer that still ran would have brought buyers. The exact
    // comparisons below show that neither moved at all.
    seconds(10);
    EXPECT_TRUE(buyers().empty());
    EXPECT_EQ(ledger().BuyerNextTemp(), ordinary);
    EXPECT_EQ(model().buyerVipNextTime(), vip);

    const BuyerPtr b = model().createBuyer(10);
    EXPECT_EQ(b->requestEggAmount, 10);
    EXPECT_EQ(b->price, 250);
    EXPECT_FALSE(b->isVIP);
    EXPECT_EQ(buyers().size(), 1u);
    EXPECT_EQ(model().totalRequestEggs(), 10);
}

TEST_F(BuyerTest, LockHoldsBothTimersAndOutlivesANotification) {
    start({1, 1}, {1, 1});
    model().pauseBuyerArrivals(true);
    // A notification pauses arrivals while it runs. Afterwards it has to put back the state it
    // found, or it would release a lock set by someone else.
    ledger().buyerChange();
    EXPECT_TRUE(model().buyerArrivalsPaused());
    seconds(3);
    EXPECT_TRUE(buyers().empty());
    model().pauseBuyerArrivals(false);
    seconds(1.1f);
    EXPECT_EQ(buyers().size(), 2u);  // one of each
}

// Needs no scene, as the prices are worked out from plain numbers. 85,899,345 is the largest
// amount that fits at 25 an egg: one more would make 2,147,483,650, just past the int range.
TEST(BuyerDataTest, PricesStickAtTheIntEnd) {
    struct Case {
        std::int32_t amount, eggPrice, price, vipPrice;
    };
    const Case cases[] = {
        {12, 25, 300, 3000},
        {85'899'345, 25, 2'147'483'625, INT_MAX},  // fits; ten times does not
        {INT_MAX, 25, INT_MAX, INT_MAX},
        {100'000'000, 100'000'000, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        farm::BuyerData b;
        b.price = farm::BuyerData::priceFor(c.amount, c.eggPrice);
        EXPECT_EQ(b.price, c.price) << c.amount << " x " << c.eggPrice;
        EXPECT_EQ(b.vipRewardPrice(), c.vipPrice) << c.amount << " x " << c.eggPrice;
    }
}

TEST_F(BuyerTest, HugeFarmRequestsStickAtTheIntEndAndThePromiseStaysExact) {
    start();
    byHand(model()).addEggs(INT_MAX);
    byHand(model()).inputChicken(tag(4), 500'000'000);  // lays far past the int range per round
    // 500,000,000 chickens at 5 eggs make 2,500,000,000, so the figure stops at INT_MAX.
    ASSERT_EQ(model().eggOutput(), INT_MAX);
    bool saturated = false;
    for (int i = 0; i < 20; ++i) {
        // These buyers are booked but not sent away, so their promises pile up. A product that
        // wrapped would show as an amount or price below 1.
        const BuyerPtr b = model().drawBuyer(true);
        ASSERT_GE(b->requestEggAmount, 1);
        ASSERT_GE(b->price, 1);
        if (b->requestEggAmount == INT_MAX) {
            saturated = true;
            EXPECT_EQ(b->price, INT_MAX);
            EXPECT_EQ(b->vipRewardPrice(), INT_MAX);
        }
    }
    EXPECT_TRUE(saturated);
    EXPECT_EQ(model().totalRequestEggs(), INT_MAX);
    EXPECT_EQ(model().unclaimedEggs(), 0);
}

TEST_F(BuyerTest, PromisedEggsNeverWrap) {
    start();
    const BuyerPtr a = model().createBuyer(INT_MAX);
    const BuyerPtr b = model().createBuyer(INT_MAX);
    EXPECT_EQ(a->price, INT_MAX);
    EXPECT_EQ(model().totalRequestEggs(), INT_MAX);
    ledger().removeBuyer(a);
    // The real sum was twice INT_MAX and only the answer is capped. Had the capped figure been
    // stored, taking off a's request would leave 0 while b still waits.
    EXPECT_EQ(model().totalRequestEggs(), INT_MAX);  // still b's whole request
    ledger().removeBuyer(b);
    EXPECT_EQ(model().totalRequestEggs(), 0);
}

TEST_F(BuyerTest, RemainingTimeText) {
    start();
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0, "Comming ... 00:00"},
                          {4.9f, "Comming ... 00:04"},
                          {65.9f, "Comming ... 01:05"},
                          {-0.02f, "Comming ... 00:00"}};
    for (const Case& c : cases) {
        // Equal ends of the range make the draw certain.
        model().rules().buyerCreateTime = {c.seconds, c.seconds};
        model().setBuyerNextTime();
        // Fractions are dropped, not rounded: 65.9 s reads as 1 minute and 5 seconds. A time just
        // below zero reads as zero, without a minus sign. The spelling of the text is part of what
        // is compared.
        EXPECT_EQ(model().buyerRemaining(), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace farmtest
