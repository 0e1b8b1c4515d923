// Easing values, the two timings the game relies on, pausing and killing through handles,
// owners, delays, and scaled against real time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace enginetest {
namespace {

using engine::Axis;
using engine::Ease;
using engine::GameObject;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;

// One sample of a curve: at progress p, between 0 and 1, the ease must give expected.
struct EaseCase {
    Ease ease;
    float p;
    float expected;
};

TEST(EaseTest, CurvesGiveTheirKnownValues) {
    // The in-out curves are sampled on both sides of the middle because each half has its own
    // formula: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 2 * 0.25^2 = 0.875 at 0.75. The
    // four OutBounce samples fall on its four arcs, one each. The Back curves leave the 0 to 1
    // range on purpose.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},     {Ease::OutBounce, 0.95f, 0.9845313f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " +
                     std::to_string(c.p));
        // A tolerance is needed since the sine and back values in the table are rounded to seven
        // decimals.
        EXPECT_NEAR(engine::ease(c.ease, c.p), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so it reaches only the curves numbered from 0 up to OutBounce; one
    // added after OutBounce would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::OutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(engine::ease(e, 0), 0.0f);
        EXPECT_EQ(engine::ease(e, 1), 1.0f);
        // Progress outside 0 to 1 is clamped, even for the curves that overshoot inside that
        // range.
        EXPECT_EQ(engine::ease(e, -0.5f), 0.0f);
        EXPECT_EQ(engine::ease(e, 1.5f), 1.0f);
    }
}

class TweenTest : public EngineTest {
  protected:
    // One eighth is exact in binary, so frame times add up without rounding: eight frames are
    // exactly 1 s, and delays can end exactly on a frame.
    static constexpr float kDt = 0.125f;
    Tweens& tweens() { return Tweens::get(); }
    void frames(int n, float dt = kDt) { step(n, dt); }
};

// The hold button: repeat interval 0.6 -> 0.2 s over 1 s, ease-in cubic, paused on release.
TEST_F(TweenTest, HoldButtonIntervalFollowsTheCubeAndHoldsWhilePaused) {
    float interval = 0.6f;
    GameObject* button = make("Button");
    // The setter writes through a reference, so the local has to outlive the tween's last frame.
    TweenHandle hold = tweens().tween([&](float v) { interval = v; }, 0.6f, 0.2f, 1.0f,
                                      {.ease = Ease::InCubic, .owner = button});
    frames(2);
    // 0.25 cubed is 0.015625, so the interval has only dropped from 0.6 to 0.59375.
    EXPECT_FLOAT_EQ(interval, 0.6f - 0.4f * 0.015625f);  // p = 1/4
    frames(2);
    EXPECT_FLOAT_EQ(interval, 0.55f);  // p = 1/2

    hold.pause();  // released
    // These four frames would bring the tween to its end at 0.2 if paused time counted.
    frames(4);
    EXPECT_FLOAT_EQ(interval, 0.55f);
    EXPECT_TRUE(hold.alive());
    EXPECT_TRUE(hold.paused());

    hold.play();
    frames(1);
    // Play resumes from p = 1/2, so one frame makes 5/8, whose cube is 0.244140625.
    EXPECT_FLOAT_EQ(interval, 0.6f - 0.4f * 0.244140625f);  // p = 5/8
    frames(3);
    EXPECT_FLOAT_EQ(interval, 0.2f);
    EXPECT_FALSE(hold.alive());
}

// A list row folding its height away, then removed by the callback.
TEST_F(TweenTest, RowHeightScalesToZeroThenTheCallbackRunsOnce) {
    GameObject* row = make("Row");
    row->transform().setLocalScale({1, 2, 1});
    int removed = 0;
    tweens().scaleAxisTo(row->transform(), Axis::Y, 0.0f, 0.2f, {.onComplete = [&] {
                             // The end value must already be on the transform when the callback
                             // runs.
                             EXPECT_EQ(row->transform().localScale().y, 0.0f);
                             ++removed;
                         }});
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(row->transform().localScale().y, 1.0f);
    row->transform().setLocalScale({3, 1, 1});  // x is someone else's; y is the tween's
    frames(1, 0.1f);
    EXPECT_EQ(row->transform().localScale(), Vec3(3, 0, 1));
    EXPECT_EQ(removed, 1);
    frames(3, 0.1f);
    EXPECT_EQ(removed, 1);
}

TEST_F(TweenTest, ScaleToStartsFromTheScaleWhenItBeginsAfterItsDelay) {
    GameObject* egg = make("Egg");
    tweens().scaleTo(egg->transform(), {2, 2, 2}, 0.5f, {.delay = 0.25f});
    egg->transform().setLocalScale({0, 0, 0});  // set before the tween starts
    frames(2);                                  // the delay runs out exactly
    EXPECT_EQ(egg->transform().localScale(), Vec3(0, 0, 0));
    // The start scale is read when the delay ends, so this runs from 0 to 2; 0.25 s of 0.5 s is
    // halfway, which is 1.
    frames(2);
    EXPECT_EQ(egg->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndDeadHandlesAreHarmless) {
    std::vector<float> written;
    int completed = 0;
    TweenHandle h = tweens().tween([&](float v) { written.push_back(v); }, 0, 1, 1.0f,
                                   {.onComplete = [&] { ++completed; }});
    frames(1);
    h.kill();
    frames(10);
    // Only the first frame's value was written: a kill neither jumps to the end value nor calls
    // onComplete.
    EXPECT_EQ(written, std::vector<float>{0.125f});
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(tweens().count(), 0u);
    h.play();
    h.pause();
    h.kill();
    EXPECT_FALSE(h.paused());

    TweenHandle never;
    never.pause();
    EXPECT_FALSE(never.alive());

    TweenHandle late = tweens().tween([](float) {}, 0, 1, 1.0f);
    // The engine goes away while the handle still refers to a running tween; the calls below must
    // cope with that.
    engine.reset();
    late.pause();
    late.kill();
    EXPECT_FALSE(late.alive());
}

TEST_F(TweenTest, CompletionRunsOnceAndMayStartTheNextTween) {
    std::vector<std::string> calls;
    float a = 0, b = 0;
    tweens().tween([&](float v) { a = v; }, 0, 1, 0.25f,
                   {.onUpdate = [&](float e) { calls.push_back("update " + std::to_string(e)); },
                    .onComplete =
                        [&] {
                            calls.push_back("done");
                            // Starts a tween from inside another one's completion, while the
                            // tweens are being advanced.
                            tweens().tween([&](float v) { b = v; }, 10, 20, 0.25f);
                        }});
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"update " + std::to_string(0.5f),
                                               "update " + std::to_string(1.0f), "done"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);  // the next one begins with the next frame
    // Half of the 0.25 s has passed, so b is midway between 10 and 20.
    frames(1);
    EXPECT_EQ(b, 15.0f);
    frames(5);
    EXPECT_EQ(b, 20.0f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndInTheFirstFrame) {
    float v = 0;
    int completed = 0;
    tweens().tween([&](float x) { v = x; }, 3, 7, 0.0f, {.onComplete = [&] { ++completed; }});
    // With no duration to progress through, a single frame must both write 7 and complete.
    frames(1);
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsOwnerInTheFrameItIsDestroyed) {
    GameObject* panel = make("Panel");
    GameObject* row = make("Row", panel);
    auto* probeOwner = probe(make("Holder"), "holder");
    int writes = 0, completed = 0;
    auto count = [&](float) { ++writes; };
    TweenHandle byObject = tweens().tween(count, 0, 1, 1.0f, {.owner = panel});
    TweenHandle byComponent = tweens().tween(count, 0, 1, 1.0f, {.owner = probeOwner});
    // No owner is given here: this tween must end because its target's object is destroyed along
    // with the parent panel.
    TweenHandle byTarget = tweens().scaleAxisTo(row->transform(), Axis::X, 0, 1.0f,
                                                {.onComplete = [&] { ++completed; }});
    frames(1);
    // Two tweens share the counter, so one frame adds 2; the scale tween is not counted.
    EXPECT_EQ(writes, 2);
    GameObject::destroy(panel);  // the row goes with it
    GameObject::destroy(&probeOwner->gameObject());
    frames(1);
    EXPECT_EQ(writes, 2);
    // Runs past the 1 s length, so a surviving tween would have shown itself through onComplete.
    frames(10);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(byObject.alive());
    EXPECT_FALSE(byComponent.alive());
    EXPECT_FALSE(byTarget.alive());
}

TEST_F(TweenTest, ScaledTweensFollowTimeScaleAndUnscaledOnesRealTime) {
    float scaled = 0, real = 0;
    tweens().tween([&](float v) { scaled = v; }, 0, 1, 1.0f);
    tweens().tween([&](float v) { real = v; }, 0, 1, 1.0f, {.unscaled = true});
    engine->time().timeScale = 0.5f;
    // Four frames are 0.5 s of real time but 0.25 s at half speed.
    frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    engine->time().timeScale = 0;  // the game paused
    frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, DelayCountsOnTheTweensOwnClockAndPausingHoldsIt) {
    // A value outside 0 to 1, so any write during the delay would show.
    float v = -1;
    TweenHandle h =
        tweens().tween([&](float x) { v = x; }, 0, 1, 1.0f, {.delay = 0.5f, .unscaled = true});
    engine->time().timeScale = 0;
    // Uses up 0.25 s of the 0.5 s delay, although scaled time stands still.
    frames(2);
    h.pause();
    // 1.25 s pass while paused, more than enough to end the delay if it kept counting.
    frames(10);
    h.play();
    EXPECT_EQ(v, -1.0f);
    frames(2);  // the delay ends with 0.5 s of real time
    // The frame that ends the delay writes the start value; no time is left over to move further.
    EXPECT_EQ(v, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(v, 0.125f);
}

}  // namespace
}  // namespace enginetest
