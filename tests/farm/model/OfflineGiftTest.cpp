// The offline gift in the model: what the saved "left at" stamp pays under right and wrong
// clocks, and the take that books the gold and the new stamp in one commit.
#include <string>

#include "ModelFixture.h"
#include "farm/model/SaveFiles.h"

namespace farmtest {
namespace {

namespace g = farm::savefiles::GameSystem;

const engine::DateTime kNow = at(2026, 12, 22, 10, 0, 0);

struct StampCase {
    const char* name;
    const char* stamp;  // "" : never left
    bool offered;
    double minutes;
    bool restamped;  // a broken stamp is set to now
};

class OfflineStampTest : public FarmModelTest, public ::testing::WithParamInterface<StampCase> {};

// One level-1 chicken, worth one egg at 25 gold: minutes x 1 x 4 x 25 x 0.6.
TEST_P(OfflineStampTest, OnlyTimeThatReallyPassedIsOffered) {
    const StampCase& c = GetParam();
    byHand(m()).inputChicken(tag(1), 1);
    if (*c.stamp) saves().setDateTime(g::file, g::TimeReward, *engine::DateTime::parseIso(c.stamp));
    clock().set(kNow);
    const farm::OfflineOffer offer = m().offerOfflineGift();
    EXPECT_EQ(offer.pending, c.offered);
    EXPECT_DOUBLE_EQ(offer.minutes, c.minutes);
    EXPECT_EQ(offer.amount, FarmModel::offlineEarnings(c.minutes, 1, 25));
    EXPECT_EQ(offer.adAmount, 2 * offer.amount);
    if (c.restamped) {
        EXPECT_EQ(saves().getDateTime(g::file, g::TimeReward, {}), kNow);
        EXPECT_TRUE(log().contains("nothing paid, stamped now"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, OfflineStampTest,
    ::testing::Values(
        StampCase{"NeverLeft", "", false, 0, false},
        StampCase{"TenMinutes", "2026-12-22T09:50:00+00:00", true, 10, false},
        StampCase{"UnderTwoMinutes", "2026-12-22T09:58:30+00:00", false, 0, false},
        // Left in another zone: the instant counts, so 10:00+09:00 was 01:00 UTC, nine hours ago.
        StampCase{"LeftInSeoul", "2026-12-22T10:00:00+09:00", true, 540, false},
        StampCase{"SecondsBeforeInUtcPlus14", "2026-12-23T00:00:00+14:00", false, 0, false},
        StampCase{"ClockIn1970", "1970-01-01T00:00:00+00:00", false, 0, true},
        StampCase{"ReadAsTheRangesEnd", "2000-01-01T00:00:00+00:00", false, 0, true},
        StampCase{"InTheFuture", "2026-12-22T11:00:00+00:00", false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmModelTest, TheOfflineGiftPaysAndStampsInOneCommit) {
    byHand(m()).inputChicken(tag(1), 1);
    saves().setDateTime(g::file, g::TimeReward, kNow.addSeconds(-600));
    clock().set(kNow);
    const std::int64_t gold = m().gold();
    const farm::OfflineOffer offer = m().offerOfflineGift();
    ASSERT_TRUE(offer.pending);
    clock().set(kNow.addSeconds(3));  // the player reads the popup for a while

    // A commit that fails books neither the gold nor the stamp, and the offer stays.
    {
        auto outer = saves().transaction();
        saves().setInt("bad name!", "k", 1);  // refused: the whole transaction rolls back
        EXPECT_EQ(m().takeOfflineGift(true).refusal, Refusal::SaveFailed);
    }
    EXPECT_EQ(m().gold(), gold);
    EXPECT_EQ(saves().getDateTime(g::file, g::TimeReward, {}), kNow.addSeconds(-600));
    ASSERT_TRUE(m().offlineOffer().pending);

    EXPECT_TRUE(m().takeOfflineGift(true).ok());
    EXPECT_EQ(m().gold(), gold + offer.adAmount) << "the amount offered is the amount paid";
    EXPECT_EQ(saves().getDateTime(g::file, g::TimeReward, {}), kNow.addSeconds(3));
    expectRefused(Refusal::NotReady, [&] { return m().takeOfflineGift(false); });
    // The next start owes nothing for the absence already paid.
    open();
    clock().set(kNow.addSeconds(30));
    EXPECT_FALSE(m().offerOfflineGift().pending);
}

}  // namespace
}  // namespace farmtest
