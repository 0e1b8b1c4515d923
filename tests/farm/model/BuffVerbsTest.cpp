// The timed buffs in the model: a start pays, grants, counts and stamps in one commit or changes
// nothing; the clock counts them down and collects eggs while they run; a saved time resumes
// without a new grant, and a cool-down never resumes longer than its own length.
#include <cmath>
#include <limits>

#include "ModelFixture.h"

namespace farmtest {
namespace {

using farm::Buff;
using farm::Lifetime;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kGameSystem = "GameSystem";

class BuffVerbsTest : public FarmModelTest {
  protected:
    // Frames of the buffs' clock; answers the eggs they asked to collect.
    int run(int frames, int chickens, float dt = kDt) {
        int eggs = 0;
        for (int i = 0; i < frames; ++i)
            eggs += byHand(m()).stepBuffs(dt, dt, chickens).eggsToCollect;
        return eggs;
    }
    float savedSeconds(const char* key) { return saves().getFloat(kGameSystem, key, -1); }
};

TEST_F(BuffVerbsTest, FastLayingPaidWithGemsBooksEverythingInOneChange) {
    m().grantGems(100);
    heard.clear();
    ASSERT_TRUE(m().startBuff(Buff::OutEggSpeedDouble, 20).ok());

    EXPECT_EQ(m().gems(), 80);
    EXPECT_TRUE(m().buffRunning(Buff::OutEggSpeedDouble));
    EXPECT_FLOAT_EQ(m().buffLeft(Buff::OutEggSpeedDouble), 120);
    EXPECT_EQ(m().grantLevel(Buff::OutEggSpeedDouble), 1);
    EXPECT_EQ(m().questCount(Quest::SunpungtimeBuff), 1);
    EXPECT_EQ(m().lifetime(Lifetime::SunpungBuff), 1);
    EXPECT_TRUE(m().fastLaying());  // the buyers come five times as fast
    // Stamped at once, so a kill before the next focus change still resumes it.
    EXPECT_FLOAT_EQ(savedSeconds("OutEggSpeedDuobleBuff"), 120);
    ASSERT_EQ(heard.size(), 1u);
    for (auto bit : {Changes::Gems, Changes::Buffs, Changes::Upgrades, Changes::Lifetime})
        EXPECT_TRUE(heard[0].has(bit)) << bit;
    EXPECT_TRUE(heard[0].hasQuest(Quest::SunpungtimeBuff));

    open();  // the books survive; the running buff is the controller's to resume
    EXPECT_EQ(m().gems(), 80);
    EXPECT_EQ(m().grantLevel(Buff::OutEggSpeedDouble), 1);
    EXPECT_EQ(m().lifetime(Lifetime::SunpungBuff), 1);
    EXPECT_FALSE(m().buffRunning(Buff::OutEggSpeedDouble));
}

// A kill can come at any frame: what is saved is never more than a few seconds above what is
// left, yet it is not written every frame.
TEST_F(BuffVerbsTest, ARunningBuffSavesItsTimeLeftEveryFewSeconds) {
    m().grantGems(100);
    ASSERT_TRUE(m().startBuff(Buff::OutEggSpeedDouble, 20).ok());
    float lastSaved = savedSeconds("OutEggSpeedDuobleBuff");
    int writes = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        run(1, 0);
        const float saved = savedSeconds("OutEggSpeedDuobleBuff");
        const float left = m().buffLeft(Buff::OutEggSpeedDouble);
        ASSERT_LE(saved - left, farm::buffs::kStampEverySeconds + kDt) << "frame " << frame;
        ASSERT_LE(saved, lastSaved) << "the saved time never grows";
        if (saved != lastSaved) ++writes;
        lastSaved = saved;
    }
    EXPECT_LE(writes, 60 / 5 + 1) << "one write every five seconds of buff time";
    EXPECT_GE(writes, 60 / 5 - 1);
}

TEST_F(BuffVerbsTest, ARunningBuffOrTooFewGemsChangesNothing) {
    m().grantGems(30);
    ASSERT_TRUE(m().startBuff(Buff::AutoEggInput).ok());
    expectRefused(Refusal::Running, [&] { return m().startBuff(Buff::AutoEggInput); });
    expectRefused(Refusal::Running, [&] { return m().startBuff(Buff::AutoEggInput, 20); });
    expectRefused(Refusal::NoGems, [&] { return m().startBuff(Buff::OutEggSpeedDouble, 31); });
    // The gem way asks for more than its price: exactly the price is refused, and the query
    // that the offer's face reads says the same.
    byHand(m()).setGems(20);
    EXPECT_EQ(m().canStartBuff(Buff::OutEggSpeedDouble, 20), Refusal::NoGems);
    expectRefused(Refusal::NoGems, [&] { return m().startBuff(Buff::OutEggSpeedDouble, 20); });
    byHand(m()).setGems(21);
    EXPECT_EQ(m().canStartBuff(Buff::OutEggSpeedDouble, 20), Refusal::None);
    EXPECT_EQ(m().canStartBuff(Buff::AutoEggInput, 0), Refusal::Running);
    EXPECT_FALSE(m().buffRunning(Buff::OutEggSpeedDouble));
    ASSERT_TRUE(m().startBuff(Buff::RareReward).ok());
    expectRefused(Refusal::Running, [&] { return m().startBuff(Buff::RareReward); });
}

TEST_F(BuffVerbsTest, EachBuffCountsItsOwnQuestAndCounter) {
    ASSERT_TRUE(m().startBuff(Buff::AutoEggInput).ok());
    EXPECT_EQ(m().questCount(Quest::AutoEggBuff), 1);
    EXPECT_EQ(m().questCount(Quest::SunpungtimeBuff), 0);
    EXPECT_EQ(m().lifetime(Lifetime::SunpungBuff), 0);
    EXPECT_EQ(m().lifetime(Lifetime::RareReward), 0);
    EXPECT_EQ(m().grantLevel(Buff::AutoEggInput), 1);
    EXPECT_FLOAT_EQ(savedSeconds("AutoEggInputBuff"), 120);

    ASSERT_TRUE(m().startBuff(Buff::RareReward).ok());
    EXPECT_EQ(m().lifetime(Lifetime::RareReward), 1);
    EXPECT_EQ(m().questCount(Quest::AutoEggBuff), 1);
}

struct LengthCase {
    int grantLevel;
    float length;      // of the buff started at that grant level
    float nextLength;  // of the one after it
};

class BuffLengthTest : public BuffVerbsTest, public ::testing::WithParamInterface<LengthCase> {};

// 30 s more for every fifth grant; the grant that starts a buff counts for the next one.
TEST_P(BuffLengthTest, TheLengthComesFromTheGrantLevelBeforeTheGrant) {
    const LengthCase& c = GetParam();
    byHand(m()).raiseGrant(Buff::AutoEggInput, c.grantLevel);
    ASSERT_TRUE(m().startBuff(Buff::AutoEggInput).ok());
    EXPECT_FLOAT_EQ(m().buffLeft(Buff::AutoEggInput), c.length);
    EXPECT_FLOAT_EQ(m().buffLength(Buff::AutoEggInput), c.nextLength);
}

INSTANTIATE_TEST_SUITE_P(GrantLevels, BuffLengthTest,
                         ::testing::Values(LengthCase{0, 120, 120}, LengthCase{4, 120, 150},
                                           LengthCase{5, 150, 150}, LengthCase{12, 180, 180}));

TEST_F(BuffVerbsTest, TheGemRewardPaysItsLevelAndLocksForFiveMinutesOfRealTime) {
    byHand(m()).raiseGrant(Buff::RareReward, 3);
    ASSERT_TRUE(m().startBuff(Buff::RareReward).ok());
    EXPECT_EQ(m().gems(), 13);
    EXPECT_EQ(m().rareRewardAmount(), 14);  // the next offer
    EXPECT_FLOAT_EQ(m().buffLeft(Buff::RareReward), 300);
    EXPECT_EQ(saves().getDateTime(kGameSystem, "RareReward", {}), at(2026, 12, 22, 10, 5, 0));

    // Scaled time does not count the cool-down down; real time does.
    for (int i = 0; i < 600; ++i)
        byHand(m()).stepBuffs(1.0f, 0, 0);
    EXPECT_TRUE(m().buffRunning(Buff::RareReward));
    for (int i = 0; i < 300; ++i)
        byHand(m()).stepBuffs(0, 1.0f, 0);
    byHand(m()).stepBuffs(0, 1.0f, 0);
    EXPECT_FALSE(m().buffRunning(Buff::RareReward));
    EXPECT_EQ(saves().getDateTime(kGameSystem, "RareReward", {}), at(2026, 12, 22, 10, 0, 0));
    ASSERT_TRUE(m().startBuff(Buff::RareReward).ok());
    EXPECT_EQ(m().gems(), 27);
}

TEST_F(BuffVerbsTest, TenChickensCollectAnEggEveryEighteenFramesAndNoneCollectNothing) {
    ASSERT_TRUE(m().startBuff(Buff::AutoEggInput).ok());
    EXPECT_EQ(run(17, 10), 0);
    EXPECT_EQ(run(1, 10), 1);
    EXPECT_EQ(run(36, 10), 2);
    EXPECT_EQ(run(600, 0), 0);
}

TEST_F(BuffVerbsTest, BothBuffsCollectOnTheirOwnTimersAndEndTogether) {
    m().resumeBuff(Buff::AutoEggInput, 100);
    m().resumeBuff(Buff::OutEggSpeedDouble, 100);
    // 0.35 and 0.55 an egg per chicken-second: 10 chickens for 1 s make 3 + 5 eggs.
    EXPECT_EQ(run(60, 10), 8);
    // Back to a whole second gone, in quarter seconds from here on.
    m().resumeBuff(Buff::AutoEggInput, 99);
    m().resumeBuff(Buff::OutEggSpeedDouble, 99);

    // Quarter seconds add up exactly: 99 s more are 396 frames.
    heard.clear();
    run(396, 10, 0.25f);
    EXPECT_TRUE(m().buffRunning(Buff::AutoEggInput));
    EXPECT_TRUE(m().buffRunning(Buff::OutEggSpeedDouble));
    EXPECT_TRUE(heard.empty());
    run(1, 10, 0.25f);
    EXPECT_FALSE(m().buffRunning(Buff::AutoEggInput));
    EXPECT_FALSE(m().buffRunning(Buff::OutEggSpeedDouble));
    EXPECT_FLOAT_EQ(m().buffLeft(Buff::OutEggSpeedDouble), 0);
    EXPECT_FLOAT_EQ(savedSeconds("AutoEggInputBuff"), 0);
    EXPECT_FLOAT_EQ(savedSeconds("OutEggSpeedDuobleBuff"), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Changes::Buffs));
    EXPECT_FALSE(m().fastLaying());
    EXPECT_EQ(run(60, 10), 0);
}

TEST_F(BuffVerbsTest, AResumedBuffRunsOnWithoutANewGrantAndIsStampedOnRequest) {
    m().resumeBuff(Buff::OutEggSpeedDouble, 50);
    EXPECT_TRUE(m().buffRunning(Buff::OutEggSpeedDouble));
    EXPECT_EQ(m().grantLevel(Buff::OutEggSpeedDouble), 0);
    EXPECT_EQ(m().questCount(Quest::SunpungtimeBuff), 0);
    run(600, 3);
    m().stampBuffTimes();
    EXPECT_NEAR(savedSeconds("OutEggSpeedDuobleBuff"), 40, 0.01f);
    EXPECT_FLOAT_EQ(savedSeconds("AutoEggInputBuff"), -1);  // not running: not written
}

TEST_F(BuffVerbsTest, SavedSecondsAreReadFromTheSaveAndTheCoolDownFromTheClock) {
    EXPECT_FLOAT_EQ(m().savedBuffSeconds(Buff::AutoEggInput), 0);  // nothing saved yet
    EXPECT_FLOAT_EQ(m().savedBuffSeconds(Buff::RareReward), 0);
    saves().setFloat(kGameSystem, "AutoEggInputBuff", 50);
    saves().setFloat(kGameSystem, "OutEggSpeedDuobleBuff", 12.5f);
    EXPECT_FLOAT_EQ(m().savedBuffSeconds(Buff::AutoEggInput), 50);
    EXPECT_FLOAT_EQ(m().savedBuffSeconds(Buff::OutEggSpeedDouble), 12.5f);
    const struct {
        double endsIn;
        float left;
    } coolDowns[] = {{200, 200}, {-500, 0}, {3900, 300}};  // the last: a clock set back an hour
    for (const auto& c : coolDowns) {
        saves().setDateTime(kGameSystem, "RareReward", clock().now().addSeconds(c.endsIn));
        EXPECT_FLOAT_EQ(m().savedBuffSeconds(Buff::RareReward), c.left) << c.endsIn;
    }
}

struct ResumeCase {
    const char* name;
    Buff buff;
    float saved;
    bool runs;
    float left;
};

class ResumeTest : public BuffVerbsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, SavedTimesResumeInRange) {
    const ResumeCase& c = GetParam();
    m().resumeBuff(c.buff, c.saved);
    EXPECT_EQ(m().buffRunning(c.buff), c.runs);
    EXPECT_FLOAT_EQ(m().buffLeft(c.buff), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, ResumeTest,
    ::testing::Values(
        ResumeCase{"CoolDown", Buff::RareReward, 200, true, 200},
        // A device clock set back by an hour: the cool-down is still five minutes at most.
        ResumeCase{"ClockSetBack", Buff::RareReward, 3900, true, 300},
        ResumeCase{"CoolDownOver", Buff::RareReward, -500, false, 0},
        ResumeCase{"Buff", Buff::AutoEggInput, 50, true, 50},
        ResumeCase{"Nothing", Buff::AutoEggInput, 0, false, 0},
        ResumeCase{"Broken", Buff::AutoEggInput, std::numeric_limits<float>::quiet_NaN(), false, 0},
        ResumeCase{"ForEver", Buff::OutEggSpeedDouble, 1e12f, true, 86400}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace farmtest
