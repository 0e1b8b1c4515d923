// The head-up counters and the flying icons of a sale: the books and the save change at once,
// the gold counter shows the new amount when the last coin lands on it.
#include <string>

#include "../UiFixture.h"
#include "app/FarmScene.h"
#include "farm/ledger/TycoonDataManager.h"
#include "ui/buyers/BuyerListTop.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

class CounterArrivalTest : public UiTest {};

TEST_F(CounterArrivalTest, TheGoldCounterMovesWhenTheCoinsLand) {
    boot();
    byHand(model()).addEggs(20);
    model().createBuyer(12);
    eng().step(kDt);
    const std::string row = std::string(ui::BuyerListTop::kRowNamePrefix) + "0";
    tap(objectUnder(row, ui::names::kBuyerSellButton));

    // Booked and saved at once.
    EXPECT_EQ(model().gold(), 500);
    EXPECT_EQ(saves().getLong("Cost", "CostGold", 0), 500);
    EXPECT_EQ(text(app::farm_names::kEggStockText), "8");  // the eggs leave the counter at once
    // Ten coins leave 0.03 s apart and fly 0.1 s each: the last lands 0.37 s after the sale.
    EXPECT_EQ(text(app::farm_names::kGoldText), "200");
    seconds(0.25f);
    EXPECT_EQ(text(app::farm_names::kGoldText), "200");
    seconds(0.15f);
    EXPECT_EQ(text(app::farm_names::kGoldText), "500");

    // Gold that comes without coins shows at once.
    byHand(model()).setGold(900);
    eng().step(kDt);
    EXPECT_EQ(text(app::farm_names::kGoldText), "900");
}

TEST_F(CounterArrivalTest, AChangeWhileTheCoinsFlyShowsWhenTheyLand) {
    boot();
    byHand(model()).addEggs(20);
    model().createBuyer(4);
    eng().step(kDt);
    const std::string row = std::string(ui::BuyerListTop::kRowNamePrefix) + "0";
    tap(objectUnder(row, ui::names::kBuyerSellButton));
    byHand(model()).setGold(model().gold() - 50);  // spent while the coins are in the air
    eng().step(kDt);
    EXPECT_EQ(text(app::farm_names::kGoldText), "200");
    seconds(0.5f);
    EXPECT_EQ(text(app::farm_names::kGoldText), std::to_string(200 + 100 - 50));
}

}  // namespace
}  // namespace uitest
