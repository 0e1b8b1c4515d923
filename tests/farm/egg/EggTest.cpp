// Eggs on the field: their worth, swipes, taps, hand-over to a chicken, and collect-all.
#include <string>

#include "../FieldFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "toolkit/fx/EggCounText.h"

namespace fieldtest {
namespace {

// Lays eggs on a started field, takes them in different ways and checks the stock, the quest count
// and the floating texts. putInBasket() takes a single egg, a swipe does so by touch, and
// putEggAll() takes all that still lie there. The stock is credited some time after the taking, so
// tests let time run before they read it. SetUp() starts the field and then counts the ledger's
// change calls in stockNotices, which tells one batched change from several single ones.
class EggTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
        ledger().totalEggChangeCall.add([this](std::int32_t) { ++stockNotices; });
    }
    // The texts of the floating egg counts shown so far.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        // Goes through the pool's own list and skips entries whose item, label or text is gone, so
        // the result holds only texts that can be read.
        for (const auto& ref : fx().eggTextPool.pool())
            if (auto* item = ref.get())
                if (auto* label =
                        item->gameObject().getComponentInChildren<toolkit::EggCounText>(true))
                    if (auto* t = label->countText.get()) out.push_back(t->text());
        return out;
    }
    int stockNotices = 0;
};

TEST_F(EggTest, AnEggKeepsTheWorthItHadWhenLaid) {
    byHand(model()).raiseUpgrade(farm::Upgrade::EggAmountUp, 1);  // +2 per egg
    still(2, {0, 0, 0});                                          // its eggs are worth 2
    tap({0, 0, 0});
    seconds(0.6f);
    ASSERT_EQ(eggsOnField(), 1);
    Egg* egg = eggPool().getActiveListEnable().front();
    // The worth is fixed at laying: 2 for the level plus 2 from the upgrade.
    EXPECT_EQ(egg->eggAmount, 4);
    EXPECT_EQ(egg->eggTag, "FEgg02");
    EXPECT_EQ(egg->spriteRanders[0]->sprite()->name(), FieldTable::eggSprite(2, "shell"));

    byHand(model()).raiseUpgrade(farm::Upgrade::EggAmountUp, 1);  // +4 from now on
    egg->putInBasket();
    seconds(0.5f);
    // Still 4. Working the worth out again at collection would give 2 + 4 = 6.
    EXPECT_EQ(ledger().TotalEggAmount(), 4);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"+4"});
}

TEST_F(EggTest, ASwipeCollectsAnEggOnceWhereverItStarts) {
    struct Start {
        const char* what;
        Vec3 from;
    };
    // The two starts differ in what the finger first touches, and neither may lose the egg or
    // count it twice.
    const Start starts[] = {{"on bare ground", {-2, 0, 0}}, {"on the egg", {0, 0, 0}}};
    int collected = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        Egg* egg = layEgg(3, {0, 0, 0});  // worth 3
        frames(1);
        drag(s.from, {2, 0, 0});
        EXPECT_TRUE(egg->isPutining);
        EXPECT_FALSE(egg->isPoolEnable);
        egg->putInBasket();  // taken again while it flies, as the auto-collect buff would
        seconds(0.5f);
        ++collected;
        EXPECT_FALSE(egg->gameObject().activeSelf());
        // The second putInBasket() must add nothing: the stock is 3 after the first round and 6
        // after the second, not 6 and 12.
        EXPECT_EQ(ledger().TotalEggAmount(), 3 * collected);
        EXPECT_EQ(model().questCount(farm::Quest::EggInput), collected);
        EXPECT_EQ(stockNotices, collected);
        EXPECT_EQ(eggPool().ActiveCount(), 0);
    }
}

TEST_F(EggTest, ATapOnALoneEggLeavesItAndALockedBasketRefusesASwipe) {
    Egg* egg = layEgg(1, {0, 0, 0});
    frames(1);
    tap({0, 0, 0});
    // Waits as long as the collecting tests do, so an egg wrongly taken would have reached the
    // stock by now.
    seconds(0.5f);
    EXPECT_TRUE(egg->isPoolEnable);
    EXPECT_FALSE(egg->isPutining);

    gm().isEggInLock = true;
    drag({-2, 0, 0}, {2, 0, 0});
    seconds(0.5f);
    EXPECT_TRUE(egg->isPoolEnable);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    EXPECT_EQ(model().questCount(farm::Quest::EggInput), 0);
}

TEST_F(EggTest, ATouchOnAnEggLyingOverAChickenTakesTheChicken) {
    Merge_Chicken* hen = still(1, {0, 0, 0});
    Egg* egg = layEgg(1, {0.1f, 0, -1});  // drawn and hit before the hen
    frames(1);
    touch(TouchPhase::Began, screen({0.1f, 0, 0}));
    EXPECT_EQ(input().selectObj(), hen);
    EXPECT_TRUE(hen->isEggPause);
    // Twelve moves of 0.25 take the finger from x = 0.1 to 3.1. The hen only has to pass 1.5, so
    // it may trail behind the finger.
    for (int i = 1; i <= 12; ++i)
        touch(TouchPhase::Moved, screen({0.1f + 0.25f * i, 0, 0}));
    EXPECT_EQ(hen->nowState, ChickenState::Select);
    EXPECT_GT(hen->transform().position().x, 1.5f);
    touch(TouchPhase::Ended, screen({3.1f, 0, 0}));
    EXPECT_TRUE(egg->isPutining);  // the dragged hen swept it up on the way
}

TEST_F(EggTest, CollectAllAddsTheSumInOneStepAfterAThirdOfASecond) {
    const int levels[] = {1, 1, 2, 2, 3};  // worth 1, 1, 2, 2, 3
    float x = -3;
    for (int level : levels) {
        layEgg(level, {x, -2, 0});
        x += 1.5f;
    }
    // This egg has left the field before collect-all runs, so it must be credited on its own and
    // stay out of the batch.
    Egg* flying = layEgg(4, {0, 3, 0});  // worth 5, already on its way by a swipe
    frames(1);
    flying->putInBasket();

    actions().putEggAll();
    // The eggs leave the field at once, although their worth is added later.
    EXPECT_EQ(eggsOnField(), 0);
    seconds(0.25f);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    seconds(0.15f);
    // The batch is 1 + 1 + 2 + 2 + 3 = 9 and the swiped egg adds 5, so the stock is 14 after 0.4
    // seconds in all.
    EXPECT_EQ(ledger().TotalEggAmount(), 9 + 5);
    EXPECT_EQ(stockNotices, 2);  // the swiped egg, then the whole batch
    EXPECT_EQ(model().questCount(farm::Quest::EggInput), 5 + 1);
    EXPECT_EQ(eggPool().ActiveCount(), 0);
    EXPECT_EQ(eggPool().getActiveCount(), 0);
    // Each egg shows its own text, even though the batch reaches the stock as one sum.
    EXPECT_EQ(shownTexts().size(), 6u);
}

TEST_F(EggTest, CollectAllWithNoEggAddsNothingAfterAThirdOfASecond) {
    actions().putEggAll();
    seconds(0.3f);
    EXPECT_EQ(stockNotices, 0);
    seconds(0.1f);
    // An empty batch still raises the change call once, with the total unchanged, so listeners
    // must accept a notice that brings no eggs.
    EXPECT_EQ(stockNotices, 1);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    EXPECT_EQ(model().questCount(farm::Quest::EggInput), 0);
}

TEST_F(EggTest, EggsPushedOffTheFieldAreKeptOnIt) {
    Egg* egg = layEgg(1, {4.5f, -6.8f, 0});
    frames(1);
    egg->rigid2d->setVelocity({20, -20});
    seconds(1);
    const Vec3 p = egg->transform().position();
    // The push goes right and down, so only the right and lower bounds can be crossed here.
    EXPECT_LE(p.x, farm::field::kEggMax.x);
    EXPECT_GE(p.y, farm::field::kEggMin.y);
}

}  // namespace
}  // namespace fieldtest
