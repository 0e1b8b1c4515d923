/*
 * Drives Button with simulated touches and checks which of its three events come out and which
 * tint its graphic shows. The tests build their buttons through the fixture's button(), which ties
 * the events to a Counts, then send screen points through the headless driver and read the
 * counters. Nothing resets the counters within a test, so later expectations are running totals.
 * Points and sizes are in screen pixels, with y growing downwards.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

// Counts what a button raises.
struct Counts {
    int down = 0, up = 0, click = 0;
};

class ButtonTest : public enginetest::UiTest {
  protected:
    // Puts a 200 x 100 button centred on at, so {540, 960} covers x 440 to 640 and y 910 to 1010.
    // The handlers hold n by reference, so n must outlive every touch the test sends.
    Button* button(const char* name, Vec2 at, Counts& n) {
        Image* img = imageAt(name, at, {200, 100});
        auto* b = img->gameObject().addComponent<Button>();
        b->onPointerDown.add([&n] { ++n.down; });
        b->onPointerUp.add([&n] { ++n.up; });
        b->onClick.add([&n] { ++n.click; });
        return b;
    }
    Counts a, b;
};

TEST_F(ButtonTest, TapIsDownUpClick) {
    Button* btn = button("ok", {540, 960}, a);
    drv.press({540, 960});
    EXPECT_EQ(a.down, 1);
    EXPECT_TRUE(btn->held());
    EXPECT_EQ(btn->targetGraphic()->tint(), btn->pressedColor);  // the pressed look
    // Released 20 px right and 10 px down of the press, still inside the button, so it counts as a
    // click.
    drv.release({560, 970});
    EXPECT_EQ(a.up, 1);
    EXPECT_EQ(a.click, 1);
    EXPECT_EQ(btn->targetGraphic()->tint(), btn->normalColor);
}

TEST_F(ButtonTest, ReleasedElsewhereIsNoClick) {
    button("ok", {540, 960}, a);
    button("other", {540, 1400}, b);
    drv.drag({540, 960}, {540, 1400});
    EXPECT_EQ(a.down, 1);
    EXPECT_EQ(a.up, 1);
    EXPECT_EQ(a.click, 0);
    EXPECT_EQ(b.down + b.up + b.click, 0);  // a touch belongs to where it began

    drv.drag({540, 960}, {100, 100});  // dragged off to nothing
    EXPECT_EQ(a.click, 0);
    // The second drag raised its own up: a release off the button ends the hold but gives no
    // click.
    EXPECT_EQ(a.up, 2);
}

TEST_F(ButtonTest, DisabledButtonIsGreyAndSilentButStillCoversTheField) {
    Button* btn = button("ok", {540, 960}, a);
    btn->setInteractable(false);
    EXPECT_EQ(btn->targetGraphic()->tint(), btn->disabledColor);
    // A disabled button still takes the touch as UI, so a press on it does not fall through to the
    // field behind.
    drv.press({540, 960});
    EXPECT_TRUE(EventSystem::get().touchBeganOverUI());
    drv.release({540, 960});
    EXPECT_EQ(a.down + a.up + a.click, 0);
    btn->setInteractable(true);
    drv.tap({540, 960});
    EXPECT_EQ(a.click, 1);
}

TEST_F(ButtonTest, TopButtonTakesThePressAndChildGraphicsBubbleUp) {
    Button* under = button("under", {540, 960}, b);
    (void)under;
    // Same place and size as "under"; being made later puts it on top.
    Button* top = button("top", {540, 960}, a);
    imageAt("icon", {540, 960}, {40, 40}, &top->transform());  // a plain image on the button
    drv.tap({540, 960});
    EXPECT_EQ(a.click, 1);
    EXPECT_EQ(b.down + b.click, 0);
}

TEST_F(ButtonTest, TurningOffWhileHeldStillReleases) {
    Button* btn = button("hold", {540, 960}, a);
    drv.press({540, 960});
    // Switching the object off raises the up at once, with no frame stepped; the real release
    // below must not raise a second one.
    btn->gameObject().setActive(false);
    EXPECT_EQ(a.up, 1);
    drv.release({540, 960});
    EXPECT_EQ(a.up, 1);
    EXPECT_EQ(a.click, 0);
}

TEST_F(ButtonTest, TouchOverUiFlagCoversTheWholeTouch) {
    button("ok", {540, 960}, a);
    EventSystem& es = EventSystem::get();
    drv.press({540, 960});
    EXPECT_TRUE(es.touchBeganOverUI());
    drv.moveTo({100, 1800});  // leaving the button does not hand the touch to the field
    EXPECT_TRUE(es.touchBeganOverUI());
    drv.release({100, 1800});
    EXPECT_TRUE(es.touchBeganOverUI());  // still true in the frame it ends
    // The flag lasts through the frame of the release and drops only with the next one.
    drv.step();
    EXPECT_FALSE(es.touchBeganOverUI());

    // The reverse case: a touch that starts on empty field stays the field's even when it slides
    // onto the button.
    drv.press({100, 1800});
    EXPECT_FALSE(es.touchBeganOverUI());
    drv.moveTo({540, 960});
    EXPECT_FALSE(es.touchBeganOverUI());
    drv.release({540, 960});
    EXPECT_EQ(a.down, 1);  // the field's touch never reaches the button
}

TEST_F(ButtonTest, DraggingAListTakesTheTouchFromItsButton) {
    Image* view = imageAt("view", {540, 960}, {600, 600});
    auto* scroll = view->gameObject().addComponent<ScrollRect>();
    auto* content = RectTransform::create("content", &view->transform());
    // Content 1200 tall hangs from the top of the 600 tall view, which leaves 600 px to scroll.
    content->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    scroll->setContent(content);
    scroll->setInertia(false);
    Button* btn = button("row", {540, 800}, a);
    btn->transform().setParent(&content->transform());

    drv.press({540, 800});
    EXPECT_EQ(a.down, 1);
    drv.moveTo({540, 795});  // under the drag threshold: still the button's
    EXPECT_EQ(a.up, 0);
    // Now past the threshold: the list takes the touch over, and the button gets its up while the
    // finger is still down, so the later release is no click. Of the 100 px travelled, the first 5
    // do not scroll, which gives the 95 below.
    drv.moveTo({540, 700});
    EXPECT_EQ(a.up, 1);
    drv.release({540, 700});
    EXPECT_EQ(a.click, 0);
    EXPECT_NEAR(scroll->scrollOffset(), 95, 1e-3);  // moved with the finger past the threshold
}

}  // namespace
