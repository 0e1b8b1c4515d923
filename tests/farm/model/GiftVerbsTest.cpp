// Drones and drop boxes in the model: their waits, what a drone carries and a box holds, and the
// verbs that book a taken gift or an opened box in one commit or change nothing.
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "ModelFixture.h"

namespace farmtest {
namespace {

using farm::DroneKind;
using farm::Lifetime;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Twelve kinds, eggs worth 1 each except the top kind's, which the test sets.
struct TwelveKinds {
    std::vector<data::EggKind> eggs;
    data::MergeData table;
    explicit TwelveKinds(int topEggWorth) {
        eggs.reserve(12);  // the kinds point into it
        for (int i = 0; i < 12; ++i) {
            data::EggKind egg;
            egg.eggTag = egg.name = "Egg" + std::to_string(i + 1);
            egg.eggAmount = i == 11 ? topEggWorth : 1;
            eggs.push_back(egg);
            data::ChickenKind kind;
            kind.mergeTag = kind.name = "Kind" + std::to_string(i + 1);
            kind.mergeLv = i + 1;
            // The kind keeps the address of an egg inside this object, so a copy of TwelveKinds
            // would still point at the first one's eggs. The fixture holds it by unique_ptr and
            // passes on only the table's address.
            kind.eggPrefab = &eggs.back();
            table.mergeList.push_back(kind);
        }
    }
};

class GiftVerbsTest : public FarmModelTest {
  protected:
    // The model on twelve kinds with `level` reached.
    void useTwelveKinds(int level, int topEggWorth = 1) {
        // The order matters: table_ has to point at the new table before open() starts the model
        // on it, and the level is then reached on that new model.
        twelve_ = std::make_unique<TwelveKinds>(topEggWorth);
        table_ = &twelve_->table;
        open();
        m().setHighLevel(level);
    }
    std::unique_ptr<TwelveKinds> twelve_;
};

TEST(BoxLevelTest, TheBasicLevelFollowsTheHighestLevelReached) {
    // Pairs of highest level reached and expected basic level. 7 and 8 stand on either side of the
    // first rise, and the rest show that the basic level climbs more slowly than the level
    // reached.
    const std::pair<int, int> cases[] = {{1, 1}, {7, 1}, {8, 2}, {10, 3}, {15, 7}, {30, 19}};
    for (auto [high, basic] : cases)
        EXPECT_EQ(farm::gifts::boxBasicLevel(high), basic) << high;
}

TEST_F(GiftVerbsTest, UpToLevelSevenEveryBoxIsABasicBoxOfLevelOne) {
    useTwelveKinds(7);
    // The draw is random, so one box proves little; at the three in ten measured at level ten, 200
    // draws would almost surely turn up a rare box.
    for (int i = 0; i < 200; ++i) {
        const farm::DropBoxContent box = m().drawDropBox();
        EXPECT_FALSE(box.rare);
        EXPECT_EQ(box.basicLv, 1);
        EXPECT_EQ(box.rareLv, 0);
    }
}

TEST_F(GiftVerbsTest, AtLevelTenBoxesHatchOneToThreeAndRareOnesOfferFive) {
    useTwelveKinds(10);
    int rare = 0;
    for (int i = 0; i < 1000; ++i) {
        const farm::DropBoxContent box = m().drawDropBox();
        EXPECT_EQ(box.basicLv, 3);
        EXPECT_EQ(box.rareLv, box.rare ? 5 : 0);
        rare += box.rare;
    }
    // With 1000 draws at 0.3 the standard deviation is about 0.0145, so a margin of 0.05 is over
    // three of them and chance alone seldom fails this.
    EXPECT_NEAR(rare / 1000.0, 0.3, 0.05);

    std::set<int> hatched;
    for (int i = 0; i < 40; ++i) {
        const auto opened = m().openBasicBox(3);
        ASSERT_TRUE(opened.ok());
        hatched.insert(opened.level);
        byHand(m()).outputChicken(opened.tag, 1);  // room for the next
    }
    // Equality checks both ways: nothing hatched above the box's level 3, and each level from 1 to
    // 3 came up within the 40 openings.
    EXPECT_EQ(hatched, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(m().lifetime(Lifetime::BasicBoxOpen), 40);

    heard.clear();
    // A basic box hatches some level up to its own, but a rare box hatches exactly the level it is
    // given.
    const auto rareOpened = m().openRareBox(5);
    ASSERT_TRUE(rareOpened.ok());
    EXPECT_EQ(rareOpened.level, 5);
    EXPECT_EQ(m().chickenCount("Kind5"), 1);
    EXPECT_EQ(m().madeCount("Kind5"), 1);
    EXPECT_EQ(m().lifetime(Lifetime::RareBoxOpen), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Changes::Chickens));
    EXPECT_TRUE(heard[0].has(Changes::Lifetime));
}

TEST_F(GiftVerbsTest, ABoxOnAFullFieldOrOfNoLevelChangesNothing) {
    for (int i = 0; i < m().maxChickenField(); ++i)
        ASSERT_TRUE(m().addChicken(1).ok());
    expectRefused(Refusal::FieldFull, [&] { return m().openBasicBox(1); });
    expectRefused(Refusal::FieldFull, [&] { return m().openRareBox(3); });
    // With one place free again, the field can no longer be the reason for a refusal, only the
    // level.
    byHand(m()).outputChicken(tag(1), 1);
    expectRefused(Refusal::UnknownKind, [&] { return m().openBasicBox(0); });
    expectRefused(Refusal::UnknownKind, [&] { return m().openRareBox(5); });  // 4 kinds
}

TEST_F(GiftVerbsTest, AnEmptyFarmsDronesCarryTheLeastAndTheirKindsKeepTheirShares) {
    std::map<DroneKind, int> kinds;
    for (int i = 0; i < 4000; ++i) {
        const farm::DroneGift gift = m().drawDroneGift();
        ++kinds[gift.kind];
        // Holds for amounts this small; the product stops at the int end, as the next test shows.
        EXPECT_EQ(gift.ad, gift.basic * 10);
        switch (gift.kind) {
            case DroneKind::Gold:
                // With no egg output to scale by, gold and eggs fall to fixed least amounts, hence
                // exact values; only the gem gift still varies.
                EXPECT_EQ(gift.basic, 3000);
                break;
            case DroneKind::Egg:
                EXPECT_EQ(gift.basic, 10);
                break;
            case DroneKind::Rare:
                EXPECT_GE(gift.basic, 4);
                EXPECT_LE(gift.basic, 10);
                break;
        }
    }
    // Over 4000 draws the standard deviation of this share is about 0.008, so 0.03 leaves nearly
    // four of them.
    EXPECT_NEAR(kinds[DroneKind::Gold] / 4000.0, 0.575, 0.03);
    EXPECT_NEAR(kinds[DroneKind::Egg] / 4000.0, 0.3, 0.03);
    EXPECT_NEAR(kinds[DroneKind::Rare] / 4000.0, 0.125, 0.03);
}

TEST_F(GiftVerbsTest, GiftsGrowWithTheEggOutputAndStickAtTheIntEnd) {
    useTwelveKinds(1, 100000000);  // one top chicken lays eggs worth 1e8
    byHand(m()).inputChicken("Kind12", 1);
    ASSERT_EQ(m().eggOutput(), 100000000);
    // Without these flags the loop could pass without having checked a gold or an egg gift at all.
    bool sawGold = false, sawEggs = false;
    for (int i = 0; i < 200; ++i) {
        const farm::DroneGift gift = m().drawDroneGift();
        if (gift.kind == DroneKind::Gold) {
            sawGold = true;  // 30..150 x 1e8 is past the end of 32 bits
            // Even the smallest factor gives 30 x 1e8 = 3e9, above 2147483647, so every gold draw
            // ends at the same value.
            EXPECT_EQ(gift.basic, kIntMax);
            EXPECT_EQ(gift.ad, kIntMax);
        } else if (gift.kind == DroneKind::Egg) {
            sawEggs = true;  // 1..3 x 1e8 fits, ten times it may not
            EXPECT_GE(gift.basic, 100000000);
            EXPECT_LE(gift.basic, 300000000);
            // Widened to 64 bits before multiplying, since the product may not fit in 32:
            // 200000000 gives 2e9 and fits, 300000000 gives 3e9 and is cut to the int end.
            EXPECT_EQ(gift.ad, std::min<std::int64_t>(std::int64_t{gift.basic} * 10, kIntMax));
        }
    }
    EXPECT_TRUE(sawGold);
    EXPECT_TRUE(sawEggs);
}

TEST_F(GiftVerbsTest, ATakenGiftIsBookedWithItsKindsCounter) {
    struct Case {
        DroneKind kind;
        Lifetime counter;
        Changes::Bit bit;
    };
    const Case cases[] = {{DroneKind::Gold, Lifetime::DroneGold, Changes::Gold},
                          {DroneKind::Rare, Lifetime::DroneRare, Changes::Gems},
                          {DroneKind::Egg, Lifetime::DroneEgg, Changes::Eggs}};
    for (const Case& c : cases) {
        heard.clear();
        ASSERT_TRUE(m().takeDroneGift(c.kind, 30000).ok());
        EXPECT_EQ(m().lifetime(c.counter), 1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(heard[0].has(c.bit));
        EXPECT_TRUE(heard[0].has(Changes::Lifetime));
    }
    // Checked after all three gifts, so each balance also shows that the other two kinds left it
    // alone.
    EXPECT_EQ(m().gold(), 200 + 30000);
    EXPECT_EQ(m().gems(), 30000);
    EXPECT_EQ(m().eggs(), 30000);
    EXPECT_EQ(m().questCount(Quest::EggInput), 0);  // a gift is no collected egg

    open();
    EXPECT_EQ(m().lifetime(Lifetime::DroneEgg), 1);
    EXPECT_EQ(m().eggs(), 30000);
    // 30000 eggs are already there, so the plain sum would pass the int end; the balance stops at
    // it.
    m().takeDroneGift(DroneKind::Egg, kIntMax);
    EXPECT_EQ(m().eggs(), kIntMax);
}

TEST_F(GiftVerbsTest, TheWaitsStandStillWhileFiveBoxesOrTheDroneAreOut) {
    farm::FarmRules rules;
    rules.droneDelayRange = {10, 20};
    // Equal ends make the box wait exactly 5 s, which lets the boxes be counted exactly below.
    rules.dropDelayRange = {5, 5};
    open(rules);
    m().drawFirstGiftDelays();
    const farm::GiftTimers first = m().giftTimers();
    EXPECT_GE(first.droneDelayTime, 10);
    EXPECT_LE(first.droneDelayTime, 20);
    EXPECT_FLOAT_EQ(first.dropDelayTime, 5);

    for (int i = 0; i < 100; ++i) {
        // One second a step with five boxes and the drone out: 100 s is far past both waits, yet
        // neither timer leaves 0.
        const farm::GiftsDue due = byHand(m()).stepGifts(1, 5, true);
        EXPECT_FALSE(due.dropBox || due.drone);
    }
    EXPECT_FLOAT_EQ(m().giftTimers().dropDelayTemp, 0);
    EXPECT_FLOAT_EQ(m().giftTimers().droneDelayTemp, 0);

    m().setTutorialRunning(true);
    // No box is out here, so only the running tutorial holds the drop back.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(byHand(m()).stepGifts(1, 0, false).dropBox);
    m().setTutorialRunning(false);

    int boxes = 0, drones = 0;
    for (int i = 0; i < 60; ++i) {
        // Four boxes is one below the limit, so the wait runs; the count passed in stays 4 however
        // many boxes fall due.
        const farm::GiftsDue due = byHand(m()).stepGifts(1, 4, false);
        boxes += due.dropBox;
        drones += due.drone;
    }
    EXPECT_EQ(boxes, 12);  // one every 5 s
    // Each wait lies between 10 and 20 s, so 60 s hold at least 60 / 20 = 3 drones and at most 60
    // / 10 = 6.
    EXPECT_GE(drones, 3);
    EXPECT_LE(drones, 6);
}

}  // namespace
}  // namespace farmtest
