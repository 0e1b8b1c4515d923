// The quest menu on the real game scene: rows follow the day's counters (also while hidden),
// claims pay the next tier's gems in one saved change and do nothing before the target, a
// finished row shows "완료", and the badge is on exactly while a reward waits.
#include <cstdint>
#include <string>

#include "MenuFixture.h"
#include "farm/model/SaveFiles.h"

namespace uitest {
namespace {

namespace names = ui::names;
namespace keys = farm::savekeys;
using farm::Quest;

// Drives the quest rows by setting counters in the model, then reads the result from the row's
// texts and pictures, the badge, the gems and the save. Each test starts with bootWithMergeRow(),
// which gives the merge row known targets, and sets its counts after that. Tests that claim call
// open() before they touch a claim button. A claim moves the row on to its next tier, so the same
// count is then measured against a higher target.
constexpr const char* kMerge = "Merge";

class QuestMenuTest : public MenuTest {
  protected:
    // The merge row with targets 10/30/60 paying 5/10/20 gems, and a day that starts at 0.
    void bootWithMergeRow(engine::DateTime now = at(2026, 12, 22)) {
        // The rows belong to the scene, so the edit has to be made again on every boot; a test
        // that restarts the game calls this helper twice.
        boot(now, [](engine::Scene& scene) {
            auto* menu = scene.findByName(names::kQuestMenu)->getComponent<ui::QuestMenu>();
            for (ui::QuestData& row : menu->questDataArr)
                if (row.title == kMerge) {
                    row.targetCountArr = {10, 30, 60};
                    // Paired by index with the targets: tier 0 needs 10 and pays 5, and all three
                    // tiers together pay 35.
                    row.rewardCostArr = {5, 10, 20};
                }
        });
    }
    std::string gaugeText(const std::string& id) {
        return textUnder(questRow(id), names::kRowGaugeText);
    }
    std::string reward(const std::string& id) { return textUnder(questRow(id), names::kRowReward); }
    std::string face(const std::string& id) { return pictureUnder(questRow(id), claimButton(id)); }
    std::string tierMark(const std::string& id, int t) {
        return pictureUnder(questRow(id), "Tier" + std::to_string(t));
    }
    // The filled share from 0 to 1: 12 of 30 gives 0.4, and a count past the target stays at 1.
    float gauge(const std::string& id) {
        return objectUnder(questRow(id), "Gauge").getComponent<engine::Slider>()->value();
    }
    // ASSERT_TRUE needs a void function and returns only from open(); the calling test runs on
    // after a failure.
    void open() {
        tap(names::kQuestMenuButton);
        ASSERT_TRUE(quests().showing());
    }
    void claim(const std::string& id, int times = 1) {
        for (int i = 0; i < times; ++i)
            tap(claimButton(id));
    }
};

TEST_F(QuestMenuTest, ACountOfTwelvePaysTheFirstTierAndThenShowsTwelveOfThirty) {
    bootWithMergeRow();
    byHand(model()).setQuestCount(Quest::Merge, 12);
    open();
    // The text shows the real count even past the target, while the gauge stops at full.
    EXPECT_EQ(gaugeText(kMerge), "12/10");
    EXPECT_FLOAT_EQ(gauge(kMerge), 1);
    EXPECT_EQ(face(kMerge), "Ui/btn_green");
    EXPECT_EQ(reward(kMerge), "5");
    EXPECT_TRUE(questBadge());

    // Taken just before the claim, so the checks measure the reward and not the starting balance.
    const std::int64_t gems = model().gems();
    claim(kMerge);
    EXPECT_EQ(model().gems(), gems + 5);
    EXPECT_EQ(model().questTier(Quest::Merge), 1);
    // The tier and the gems are both in the save right after the claim; a tier saved without its
    // gems, or the reverse, would lose or repeat a reward on restart.
    EXPECT_EQ(saves().getInt(keys::kQuestList, "mergeLvTag", 0), 1);
    EXPECT_EQ(saves().getLong(keys::kCost, keys::kCostRare, 0), gems + 5);
    EXPECT_EQ(gaugeText(kMerge), "12/30");
    EXPECT_FLOAT_EQ(gauge(kMerge), 0.4f);
    EXPECT_EQ(tierMark(kMerge, 0), "Ui/star_on");
    EXPECT_EQ(tierMark(kMerge, 1), "Ui/star_off");
    EXPECT_EQ(reward(kMerge), "10");
    EXPECT_EQ(face(kMerge), "Ui/btn_grey");
    EXPECT_EQ(played("UI_menuBtn"), 2);  // the menu's button and the claim

    // Before the next target a claim is ignored: no gems, no save, no word.
    const auto saved = saves().dumpAll().size();
    claim(kMerge);
    EXPECT_EQ(model().gems(), gems + 5);
    EXPECT_EQ(model().questTier(Quest::Merge), 1);
    EXPECT_EQ(saves().dumpAll().size(), saved);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(questBadge());
}

// One row of the claim table, filled by position, so the field order must match kClaimCases. The
// last three fields are what the row shows and the model holds after the taps.
struct ClaimCase {
    const char* name;
    int count;
    // Taps on the button, which may be more than the tiers that are ready.
    int claims;
    int gems;  // paid in all
    const char* gauge;
    const char* reward;
    int tiers;
};

class QuestClaims : public QuestMenuTest, public ::testing::WithParamInterface<ClaimCase> {};

// With a count of 35 and two taps, the first passes 10 and pays 5, the second passes 30 and pays
// 10. That makes 15 gems, two stars lit and "35/60" on the gauge.
TEST_P(QuestClaims, PayEachTierOnceItsTargetIsReached) {
    const ClaimCase& c = GetParam();
    bootWithMergeRow();
    byHand(model()).setQuestCount(Quest::Merge, c.count);
    open();
    const std::int64_t gems = model().gems();
    claim(kMerge, c.claims);
    EXPECT_EQ(model().gems() - gems, c.gems);
    EXPECT_EQ(model().questTier(Quest::Merge), c.tiers);
    EXPECT_EQ(gaugeText(kMerge), c.gauge);
    EXPECT_EQ(reward(kMerge), c.reward);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(tierMark(kMerge, t), t < c.tiers ? "Ui/star_on" : "Ui/star_off") << t;
}

// The edges: 9 is one short, 10 already counts as reached, and 80 with a fourth tap still pays 5 +
// 10 + 20 = 35. A finished row shows its last target on both sides, so 80 reads "60/60".
const ClaimCase kClaimCases[] = {
    {"OneShort", 9, 1, 0, "9/10", "5", 0},
    {"ExactlyTheTarget", 10, 1, 5, "10/30", "10", 1},
    {"PastTwoTargetsClaimsTwiceInARow", 35, 2, 15, "35/60", "20", 2},
    {"AllThreeThenDone", 60, 3, 35, "60/60", "완료", 3},
    {"AFourthClaimPaysNothing", 80, 4, 35, "60/60", "완료", 3},
};
// The name becomes part of the test's name, so googletest needs it unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Merge, QuestClaims, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestMenuTest, HoldingTheClaimButtonClaimsEveryTierThatIsReady) {
    bootWithMergeRow();
    byHand(model()).setQuestCount(Quest::Merge, 60);
    open();
    const std::int64_t gems = model().gems();
    // One unbroken touch has to yield three claims, since 60 reaches all of the targets.
    hold(claimButton(kMerge), 2);
    EXPECT_EQ(model().gems() - gems, 35);
    EXPECT_EQ(reward(kMerge), "완료");
    EXPECT_EQ(face(kMerge), "Ui/btn_grey");
    EXPECT_FLOAT_EQ(gauge(kMerge), 1);
}

TEST_F(QuestMenuTest, RowsAndTheBadgeFollowTheCountersWhileTheMenuIsHidden) {
    bootWithMergeRow();
    ASSERT_FALSE(quests().showing());
    byHand(model()).setQuestCount(Quest::Merge, 4);
    EXPECT_EQ(gaugeText(kMerge), "4/10");
    EXPECT_FALSE(questBadge());
    // The count equals the target here, which is enough to light the button and the badge without
    // opening the menu.
    byHand(model()).setQuestCount(Quest::Merge, 10);
    EXPECT_EQ(gaugeText(kMerge), "10/10");
    EXPECT_TRUE(questBadge());
    EXPECT_EQ(face(kMerge), "Ui/btn_green");
}

// The badge shows exactly while a reward waits, however often a claimable row was refreshed.
TEST_F(QuestMenuTest, AClaimTurnsTheBadgeOffOnceNothingElseWaits) {
    bootWithMergeRow();
    byHand(model()).setQuestCount(Quest::PlayTime, rowData("PlayTime").targetCountArr[0]);
    // Exactly one merge tier is ready at 10, so a single claim leaves nothing waiting in that row.
    byHand(model()).setQuestCount(Quest::Merge, 10);
    open();
    seconds(3);  // play time keeps counting: the claimable row refreshes every second
    EXPECT_TRUE(questBadge());
    claim("PlayTime");
    EXPECT_TRUE(questBadge());  // the merge row still waits
    claim(kMerge);
    EXPECT_FALSE(questBadge());
    // Closing the menu must not bring the badge back.
    tap(names::kQuestCloseButton);
    EXPECT_FALSE(questBadge());
}

TEST_F(QuestMenuTest, TheGoldRowShowsAndComparesCountsAbove32Bits) {
    bootWithMergeRow();
    const ui::QuestData* gold = &rowData("UseGold");
    // Above 2,147,483,647, the most a signed 32-bit number holds; wrapped, it would be negative
    // and reach no target.
    const std::int64_t spent = 3'000'000'000LL;
    byHand(model()).setQuestCount(Quest::UseGold, spent);
    EXPECT_EQ(gaugeText("UseGold"), "3000000000/" + std::to_string(gold->targetCountArr[0]));
    EXPECT_TRUE(questBadge());
    open();
    claim("UseGold", 3);
    EXPECT_EQ(model().questTier(Quest::UseGold), 3);
    const std::string last = std::to_string(gold->targetCountArr[2]);
    EXPECT_EQ(gaugeText("UseGold"), last + "/" + last);
}

TEST_F(QuestMenuTest, AQuestFinishedEarlierTodayStartsDoneWithItsMarks) {
    bootWithMergeRow();
    byHand(model()).setQuestCount(Quest::Merge, 70);
    // Setting the tier directly skips the claims, so the finished state after the restart can only
    // come from what was stored.
    byHand(model()).setQuestTier(Quest::Merge, 3);
    bootWithMergeRow(at(2026, 12, 22, 11));  // later the same day
    EXPECT_EQ(reward(kMerge), "완료");
    EXPECT_EQ(gaugeText(kMerge), "60/60");
    EXPECT_FLOAT_EQ(gauge(kMerge), 1);
    EXPECT_EQ(face(kMerge), "Ui/btn_grey");
    EXPECT_EQ(pictureUnder(questRow(kMerge), "Gem"), "UI/clear");
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(tierMark(kMerge, t), "Ui/star_on");
    // The count of 70 is past every target, yet no tier is left to claim, so the badge stays off.
    EXPECT_FALSE(questBadge());
}

}  // namespace
}  // namespace uitest
