// Frame time as the engine advances it, and the in-memory log that tests read.
#include <gtest/gtest.h>

#include "../EngineFixture.h"

namespace enginetest {
namespace {

class TimeTest : public EngineTest {};

TEST_F(TimeTest, ScaledAndUnscaledTimeAdvancePerFrame) {
    engine::Time& t = engine->time();
    step(2, 0.25f);
    t.timeScale = 0.5f;
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.25f);
    // Two frames at full scale and one at half scale add 0.25 + 0.25 + 0.125 = 0.625; the new
    // scale leaves time already counted alone.
    EXPECT_DOUBLE_EQ(t.time, 0.625);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 0.75);
    EXPECT_EQ(t.frameCount, 3);
    t.timeScale = 0;
    step(4, 0.25f);
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(t.time, 0.625);
    // At scale 0 the four frames still add 4 * 0.25 to unscaled time, 0.75 + 1 = 1.75, while
    // scaled time stands still.
    EXPECT_DOUBLE_EQ(t.unscaledTime, 1.75);
}

TEST_F(TimeTest, ComponentsSeeTheFrameTimeOfTheirFrame) {
    std::vector<float> seen;
    probe(make("A"), "A", {{"update", [&](Probe&) { seen.push_back(engine::time().deltaTime); }}});
    engine->time().timeScale = 2;
    step(1, 0.25f);
    step(1, 0.5f);
    // The probe reads scaled time inside its update: 0.25 * 2, then 0.5 * 2.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST(LogTest, CountsExactLinesAndFindsParts) {
    engine::Log log;
    log.info("egg laid");
    log.warning("egg laid");
    log.error("egg laid twice");
    EXPECT_EQ(log.count("egg laid"), 2);
    // Counting compares the whole line, so a part of one counts 0; contains() accepts a part.
    EXPECT_EQ(log.count("egg"), 0);
    EXPECT_TRUE(log.contains("twice"));
    EXPECT_FALSE(log.contains("chicken"));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
    log.clear();
    EXPECT_FALSE(log.contains("egg"));
}

}  // namespace
}  // namespace enginetest
