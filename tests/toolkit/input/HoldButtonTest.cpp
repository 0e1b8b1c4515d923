#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/input/OnClickButtonSystem.h"

namespace toolkit_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using toolkit::OnClickButtonSystem;

constexpr float kDt = 1.0f / 60.0f;
constexpr Vec2 kAt{540, 1500};

// Answers the stop check from a limit on the calls made so far (-1: always go on).
struct LimitedButton : OnClickButtonSystem {
    int limit = -1;
    const std::vector<std::int64_t>* calls = nullptr;
    bool createStopCheck() override { return limit < 0 || static_cast<int>(calls->size()) < limit; }
};

// A real button on a canvas, pressed and released with injected touches.
class HoldTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::create("Camera")->addComponent<engine::Camera>();
        canvas = engine::Canvas::create();
        hold = makeButton("Buy", kAt);
    }

    LimitedButton* makeButton(const char* name, Vec2 at) {
        auto* rt = engine::RectTransform::create(name, &canvas->transform());
        rt->setSizeDelta({200, 100});
        const engine::Vec3 w = canvas->screenToWorld(at);
        rt->transform().setPosition({w.x, w.y, 0});
        rt->gameObject().addComponent<engine::Image>();
        rt->gameObject().addComponent<engine::Button>();
        auto* b = rt->gameObject().addComponent<LimitedButton>();
        b->calls = &calls;
        b->btnAction = [this] { calls.push_back(eng().time().frameCount); };
        return b;
    }

    void press() {
        engine::Input::get().injectTouch(TouchPhase::Began, kAt);
        eng().step(kDt);
    }
    void release() {
        engine::Input::get().injectTouch(TouchPhase::Ended, kAt);
        eng().step(kDt);
    }
    void frames(int n) { eng().stepFrames(n, kDt); }
    // Presses, keeps the finger down for `seconds` and lets go; the calls of this hold.
    std::vector<std::int64_t> holdFor(float seconds) {
        const std::size_t before = calls.size();
        press();
        frames(static_cast<int>(seconds / kDt) - 1);
        release();
        return {calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()};
    }
    static std::vector<std::int64_t> gaps(const std::vector<std::int64_t>& at) {
        std::vector<std::int64_t> out;
        for (std::size_t i = 1; i < at.size(); ++i)
            out.push_back(at[i] - at[i - 1]);
        return out;
    }

    engine::Canvas* canvas = nullptr;
    LimitedButton* hold = nullptr;
    std::vector<std::int64_t> calls;  // frame of each action
};

TEST_F(HoldTest, HoldRepeatsFasterAndFasterAndReleaseStopsAtOnce) {
    const std::int64_t pressFrame = eng().time().frameCount + 1;
    const auto first = holdFor(3.0f);
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first.front(), pressFrame);  // the call at the press
    const auto g = gaps(first);
    EXPECT_LT(g.front(), 36);  // under 0.6 s: the interval shrinks during the first wait
    EXPECT_GT(g.front(), 12);
    for (std::size_t i = 1; i < g.size(); ++i)
        EXPECT_LE(g[i], g[i - 1]) << "gap " << i;
    // After the one-second ramp the interval is 0.2 s (12 frames, 13 when rounding falls short).
    EXPECT_GE(g.back(), 12);
    EXPECT_LE(g.back(), 13);

    frames(120);
    EXPECT_EQ(calls.size(), first.size());  // nothing after the release
    EXPECT_FALSE(hold->isCreating);

    // A new press starts over at 0.6 s with a fresh ramp.
    const auto second = holdFor(1.5f);
    const auto g2 = gaps(second);
    ASSERT_GE(g2.size(), 3u);
    EXPECT_EQ(std::vector<std::int64_t>(g.begin(), g.begin() + 3),
              std::vector<std::int64_t>(g2.begin(), g2.begin() + 3));
}

TEST_F(HoldTest, CallsPerHoldByFlags) {
    const struct {
        const char* name;
        bool isMany;
        bool isLock;
        int limit;
        int calls;  // -1: many
    } cases[] = {
        {"default", true, false, -1, -1},
        {"isMany false: press and one repeat", false, false, -1, 2},
        {"isLock: the press only", true, true, -1, 1},
        {"stop check false at the press", true, false, 0, 1},
        // The check decides about the next repeat: the call that finds it false still runs.
        {"stop check false after two calls", true, false, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold->isMany = c.isMany;
        hold->isLock = c.isLock;
        hold->limit = c.limit;
        calls.clear();
        const auto made = holdFor(3.0f);
        if (c.calls < 0)
            EXPECT_GT(made.size(), 5u);
        else
            EXPECT_EQ(made.size(), static_cast<std::size_t>(c.calls));
        frames(30);
    }
}

TEST_F(HoldTest, IsManyFalseRepeatsAgainAfterANewPress) {
    hold->isMany = false;
    EXPECT_EQ(holdFor(2.0f).size(), 2u);
    EXPECT_EQ(holdFor(2.0f).size(), 2u);
}

TEST_F(HoldTest, PressIsIgnoredWhileTheComponentIsDisabled) {
    hold->setEnabled(false);
    holdFor(2.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HoldTest, SwitchingTheComponentOffMidHoldEndsTheRepeats) {
    press();
    frames(10);
    hold->setEnabled(false);
    EXPECT_FALSE(hold->isCreating);
    EXPECT_EQ(hold->createTemp, 0.0f);
    hold->setEnabled(true);  // the finger is still down, but the hold is over
    frames(120);
    release();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HoldTest, StopBtnReleasesEveryLiveHoldButton) {
    LimitedButton* gone = makeButton("Gone", {540, 300});
    engine::GameObject::destroy(&gone->gameObject());
    frames(1);

    press();
    frames(5);
    OnClickButtonSystem::stopBtn();  // also must not reach the destroyed button
    EXPECT_FALSE(hold->isCreating);
    EXPECT_TRUE(hold->btnSpeedTween.paused());
    frames(120);
    release();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HoldTest, RepeatWithoutAnActionIsLogged) {
    hold->btnAction = nullptr;
    press();
    EXPECT_EQ(log().count("버튼 액션이 없는데"), 0);  // the press itself stays quiet
    frames(40);
    release();
    EXPECT_GE(log().count("버튼 액션이 없는데"), 1);
}

}  // namespace
}  // namespace toolkit_test
