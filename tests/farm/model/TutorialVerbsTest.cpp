// The tutorial in the model: the saved "Tutorial" flag, the gifts it hands out (each one commit,
// refused outside the tutorial), the closing gems that end it, and what it holds back while it
// runs.
#include <string>

#include "ModelFixture.h"
#include "farm/model/SaveFiles.h"

namespace farmtest {
namespace {

namespace g = farm::savefiles::GameSystem;

TEST_F(FarmModelTest, AFreshSaveStillHasTheTutorialAndSkippingItIsSaved) {
    EXPECT_TRUE(m().tutorialPending());
    EXPECT_TRUE(FarmModel::tutorialStillToRun(saves()));
    EXPECT_FALSE(saves().hasKey(g::file, g::Tutorial)) << "reading the flag writes nothing";

    ASSERT_TRUE(FarmModel::skipTutorial(saves()));
    EXPECT_FALSE(FarmModel::tutorialStillToRun(saves()));
    open();
    EXPECT_FALSE(m().tutorialPending());
    // A wipe brings the tutorial back.
    ASSERT_TRUE(m().wipeSaves());
    open();
    EXPECT_TRUE(m().tutorialPending());
}

// Outside the tutorial every gift is refused and changes nothing.
TEST_F(FarmModelTest, TheTutorialsGiftsAreRefusedWhenItDoesNotRun) {
    expectRefused(Refusal::NotReady, [&] { return m().giftTutorialHens(2); });
    expectRefused(Refusal::NotReady, [&] { return m().giftTutorialEggs(); });
    expectRefused(Refusal::NotReady, [&] { return m().takeTutorialBuff(); });
    EXPECT_EQ(m().callTutorialBuyer(), nullptr);
    EXPECT_TRUE(m().buyers().empty());
}

TEST_F(FarmModelTest, TheGiftHensFillTheFieldInOneCommit) {
    m().setTutorialRunning(true);
    byHand(m()).inputChicken(tag(1), 1);
    heard.clear();
    // A field of five with one on it takes four of the six offered.
    const farm::HensOutcome hens = m().giftTutorialHens(6);
    ASSERT_TRUE(hens.ok());
    EXPECT_EQ(hens.count, 4);
    EXPECT_EQ(hens.tag, tag(1));
    EXPECT_EQ(m().chickenCount(tag(1)), 5);
    EXPECT_EQ(saves().getInt("ChickenSave", tag(1), 0), 5);
    EXPECT_EQ(m().madeCount(tag(1)), 5);
    EXPECT_EQ(heard.size(), 1u) << "one commit, one announcement";
    expectRefused(Refusal::FieldFull, [&] { return m().giftTutorialHens(1); });
}

TEST_F(FarmModelTest, TheGiftEggsAreBookedOnlyWhenTheyReachTheBasket) {
    m().setTutorialRunning(true);
    const std::string before = savedText();
    const farm::TutorialEggs eggs = m().giftTutorialEggs();
    ASSERT_TRUE(eggs.ok());
    EXPECT_EQ(eggs.count, 10);
    EXPECT_EQ(eggs.worth, 1);
    ASSERT_NE(eggs.kind, nullptr);
    EXPECT_EQ(eggs.kind->eggTag, "Egg01");
    EXPECT_EQ(savedText(), before);
}

TEST_F(FarmModelTest, TheTutorialBuyerAsksTenEggsAndTheFreeBuffCostsNothing) {
    m().setTutorialRunning(true);
    m().grantEggs(15);
    const farm::BuyerPtr buyer = m().callTutorialBuyer();
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->requestEggAmount, 10);
    EXPECT_EQ(buyer->price, 10 * m().eggPriceCalc());
    const std::int64_t gold = m().gold();
    ASSERT_TRUE(m().sell(buyer).ok());
    EXPECT_EQ(m().gold(), gold + buyer->price);
    EXPECT_EQ(m().eggs(), 5);
    EXPECT_TRUE(m().buyers().empty());

    const std::int64_t gems = m().gems();
    ASSERT_TRUE(m().takeTutorialBuff().ok());
    EXPECT_TRUE(m().buffRunning(farm::Buff::OutEggSpeedDouble));
    EXPECT_EQ(m().gems(), gems);
    expectRefused(Refusal::Running, [&] { return m().takeTutorialBuff(); });
}

struct FinishCase {
    const char* name;
    bool afterVideo;
    std::int64_t gems;
};

class TutorialFinishTest : public FarmModelTest,
                           public ::testing::WithParamInterface<FinishCase> {};

// The closing gift pays and ends the tutorial in the same commit; the running flag was already
// cleared at the buff step, and that does not stop it.
TEST_P(TutorialFinishTest, TheClosingGemsAndTheEndAreOneCommit) {
    const FinishCase& c = GetParam();
    m().setTutorialRunning(false);
    heard.clear();
    ASSERT_TRUE(m().finishTutorial(c.afterVideo).ok());
    EXPECT_EQ(m().gems(), c.gems);
    EXPECT_FALSE(m().tutorialPending());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Changes::Gems));
    EXPECT_TRUE(heard[0].has(Changes::Tutorial));
    open();
    EXPECT_FALSE(m().tutorialPending());
    EXPECT_EQ(m().gems(), c.gems);
    expectRefused(Refusal::NotReady, [&] { return m().finishTutorial(c.afterVideo); });
}

INSTANTIATE_TEST_SUITE_P(Rewards, TutorialFinishTest,
                         ::testing::Values(FinishCase{"Basic", false, 100},
                                           FinishCase{"AfterVideo", true, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmModelTest, AClosingGiftThatCannotBeSavedLeavesTheTutorialToPlay) {
    {
        auto outer = saves().transaction();
        saves().setInt("bad name!", "k", 1);  // refused: the whole transaction rolls back
        EXPECT_EQ(m().finishTutorial(false).refusal, Refusal::SaveFailed);
    }
    EXPECT_EQ(m().gems(), 0);
    EXPECT_TRUE(m().tutorialPending());
    EXPECT_TRUE(FarmModel::tutorialStillToRun(saves()));
}

TEST_F(FarmModelTest, NoOfflineEarningsWhileTheTutorialRuns) {
    byHand(m()).inputChicken(tag(1), 1);
    saves().setDateTime(g::file, g::TimeReward, clock().now().addSeconds(-3600));
    m().setTutorialRunning(true);
    EXPECT_FALSE(m().offerOfflineGift().pending);
    m().setTutorialRunning(false);
    EXPECT_TRUE(m().offerOfflineGift().pending);
}

}  // namespace
}  // namespace farmtest
