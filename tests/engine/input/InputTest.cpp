/*
 * Feeds touches, mouse buttons, fingers, keys and text into the engine's input and checks what a
 * game would read in each frame. Injected events wait until the driver steps; that frame then
 * shows them as touch phases, primary button states, key counts and text. Events for one finger
 * may spread over several frames so that no press is lost. Tests check the touch count before they
 * read a touch, because the list is empty when nothing is down.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/ui/SceneFixture.h"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public enginetest::SceneTest {
  protected:
    engine::Input& in = drv.input();
    // Reads the first touch, so at least one has to exist in the current frame.
    TouchPhase phase() const { return in.touch(0).phase; }
};

TEST_F(InputTest, FirstTouchGoesThroughItsPhases) {
    in.injectTouch(TouchPhase::Began, {100, 200});
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_TRUE(in.primaryHeld());

    // A frame without events turns a held touch into Stationary and resets its movement; the
    // pressed flag lasts only for the first frame.
    drv.step();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    EXPECT_FALSE(in.primaryPressed());
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{0, 0}));

    // Two moves within a frame merge into one. The last position wins and the delta spans the
    // whole way from the previous frame: 130 - 100 = 30 and 180 - 200 = -20.
    in.injectTouch(TouchPhase::Moved, {110, 190});
    in.injectTouch(TouchPhase::Moved, {130, 180});
    drv.step();
    EXPECT_EQ(phase(), TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, (Vec2{130, 180}));
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{30, -20}));
    EXPECT_EQ(in.touch(0).startPosition, (Vec2{100, 200}));
    EXPECT_EQ(in.pointerPosition(), (Vec2{130, 180}));

    // A lifted touch stays listed for one more frame so that the game can see the release, and it
    // already counts as not held.
    in.injectTouch(TouchPhase::Ended, {130, 180});
    drv.step();
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_TRUE(in.primaryReleased());
    EXPECT_FALSE(in.primaryHeld());

    drv.step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.primaryReleased());
}

// A quick tap can arrive down and up between two frames; the game must still see the press, and
// see it where the finger went down.
TEST_F(InputTest, OneChangeOfAFingerPerFrame) {
    in.injectTouch(TouchPhase::Began, {10, 10});
    in.injectTouch(TouchPhase::Moved, {14, 10});
    in.injectTouch(TouchPhase::Ended, {14, 10});
    // A second press of the same finger, waiting behind the first tap. It must neither merge with
    // the release nor be dropped, so it shows up only in the third frame.
    in.injectTouch(TouchPhase::Began, {50, 50});
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, (Vec2{10, 10}));
    drv.step();
    EXPECT_EQ(phase(), TouchPhase::Ended);  // the move and the release together
    EXPECT_EQ(in.touch(0).position, (Vec2{14, 10}));
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, (Vec2{50, 50}));
}

TEST_F(InputTest, MouseIsTheFirstTouchAndEchoesAreDropped) {
    // The platform reports the click as a mouse event and again as a finger from the mouse.
    in.injectMouseButton(true, {300, 400});
    // The flag marks this finger as an echo of the mouse. Without it the click would count as two
    // touches.
    in.injectFinger(7, TouchPhase::Began, {300, 400}, /*fromMouse=*/true);
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);

    in.injectMouseMove({320, 380});
    in.injectFinger(7, TouchPhase::Moved, {320, 380}, true);
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{20, -20}));

    in.injectMouseButton(false, {320, 380});
    in.injectFinger(7, TouchPhase::Ended, {320, 380}, true);
    drv.step();
    EXPECT_EQ(phase(), TouchPhase::Ended);
    drv.step();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, RealTouchWithItsMouseEchoCountsOnce) {
    in.injectFinger(0, TouchPhase::Began, {500, 600});
    // The reverse case: the finger is real and the mouse event is the echo. If its button were
    // taken for a press, a second touch would appear or the primary would stay held.
    in.injectMouseButton(true, {500, 600}, /*fromTouch=*/true);
    drv.step();
    EXPECT_EQ(in.touchCount(), 1);
    in.injectFinger(0, TouchPhase::Ended, {500, 600});
    in.injectMouseButton(false, {500, 600}, true);
    drv.step();
    drv.step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.primaryHeld());
}

TEST_F(InputTest, MouseMovingWithoutButtonOnlyMovesThePointer) {
    in.injectMouseMove({12, 34});
    drv.step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.pointerPosition(), (Vec2{12, 34}));
}

TEST_F(InputTest, SecondFingerCountsAndTheFirstStaysFirst) {
    in.injectTouch(TouchPhase::Began, {1, 1}, 0);
    drv.step();
    in.injectTouch(TouchPhase::Began, {2, 2}, 1);
    drv.step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    in.injectTouch(TouchPhase::Ended, {1, 1}, 0);
    // The first of the two frames shows finger 0 as ended, the second removes it. Finger 1 then
    // moves up to index 0 but keeps its id, so code that follows a finger has to compare ids, not
    // indices.
    drv.step(2);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 1);
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    in.injectKey(Key::Back);
    in.injectKey(Key::Backspace);
    // The same key twice in one frame counts twice, so quick deletes are not lost.
    in.injectKey(Key::Backspace);
    in.injectText("닭");
    in.injectComposition("ㄷ");
    drv.step();
    EXPECT_TRUE(in.backPressed());
    EXPECT_EQ(in.keyCount(Key::Backspace), 2);
    EXPECT_EQ(in.textEntered(), "닭");
    EXPECT_EQ(in.composition(), "ㄷ");
    drv.step();
    EXPECT_FALSE(in.backPressed());
    EXPECT_EQ(in.textEntered(), "");
    EXPECT_EQ(in.composition(), "ㄷ");  // still composing until the IME says otherwise
    // Committed text ends the composition, so the half-typed syllable disappears without a
    // separate event.
    in.injectText("달");
    drv.step();
    EXPECT_EQ(in.composition(), "");
}

TEST_F(InputTest, CancelAllLiftsHeldTouches) {
    in.injectMouseButton(true, {5, 5});
    drv.step();
    in.cancelAll();
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    // The lifted touch is reported for one frame as Canceled, not Ended, so a game can tell it
    // from a real release, although primaryReleased() is true for both.
    EXPECT_EQ(phase(), TouchPhase::Canceled);
    EXPECT_TRUE(in.primaryReleased());
    drv.step();
    EXPECT_EQ(in.touchCount(), 0);
    // The mouse button counts as up again: a new press begins a new touch.
    in.injectMouseButton(true, {6, 6});
    drv.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
}

}  // namespace
