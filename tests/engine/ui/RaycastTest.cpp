/*
 * Checks which widgets a screen point hits and in what order. Each test stacks a few images around
 * the middle of the screen and compares the names that EventSystem::raycastAll() returns, topmost
 * first, with the full expected list. An extra hit therefore fails a test just as a missing one
 * does. Screen y grows downwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

class RaycastTest : public enginetest::UiTest {
  protected:
    // Keeps the order of the raycast, so the expected lists also pin down which widget is on top.
    std::vector<std::string> hitNames(Vec2 p) {
        std::vector<std::string> out;
        for (const RaycastHit& h : EventSystem::get().raycastAll(p))
            out.push_back(h.object->name());
        return out;
    }
};

TEST_F(RaycastTest, TopFirstAndOnlyWhatIsUnderThePoint) {
    imageAt("back", {540, 960}, {400, 400});
    Image* front = imageAt("front", {600, 960}, {200, 200});
    imageAt("child", {600, 960}, {50, 50}, &front->transform());
    EXPECT_EQ(hitNames({600, 960}), (std::vector<std::string>{"child", "front", "back"}));
    // The child ends at x 625 and the front image starts at x 500, so 660 misses the first and 360
    // misses both.
    EXPECT_EQ(hitNames({660, 960}), (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(hitNames({360, 960}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(hitNames({100, 100}).empty());
    EXPECT_FALSE(EventSystem::get().isPointerOverUI({100, 100}));
    EXPECT_TRUE(EventSystem::get().isPointerOverUI({540, 960}));
}

TEST_F(RaycastTest, NonTargetsDisabledAndInactiveAreSeeThrough) {
    imageAt("back", {540, 960}, {400, 400});
    imageAt("no-target", {540, 960}, {100, 100})->setRaycastTarget(false);
    imageAt("disabled", {540, 960}, {100, 100})->setEnabled(false);
    Image* parent = imageAt("inactive-parent", {540, 960}, {100, 100});
    // Active itself; its parent being switched off is enough to take it out.
    imageAt("under-inactive", {540, 960}, {100, 100}, &parent->transform());
    parent->gameObject().setActive(false);
    auto* label = RectTransform::create("label", &canvas->transform());
    label->gameObject().addComponent<Text>("골드");  // texts do not catch touches by default
    EXPECT_EQ(hitNames({540, 960}), (std::vector<std::string>{"back"}));
}

TEST_F(RaycastTest, HigherCanvasIsOnTop) {
    imageAt("hud", {540, 960}, {100, 100});
    Canvas* popup = Canvas::create("Popup");
    // The sorting order decides between canvases; within one it is the order in the hierarchy.
    popup->setSortingOrder(10);
    auto* rt = RectTransform::create("dim", &popup->transform());
    rt->stretch();
    rt->gameObject().addComponent<Image>();
    EXPECT_EQ(hitNames({540, 960}), (std::vector<std::string>{"dim", "hud"}));
}

TEST_F(RaycastTest, RotatedAndScaledWidgetsHitTheirOwnShape) {
    Image* bar = imageAt("bar", {540, 960}, {400, 40});
    bar->transform().setLocalRotation(90);  // now tall and thin
    // Turned, the bar covers x 520 to 560 and y 760 to 1160. The point at x 700 lay inside it
    // before the turn.
    EXPECT_EQ(hitNames({540, 1100}), (std::vector<std::string>{"bar"}));
    EXPECT_TRUE(hitNames({700, 960}).empty());
    // Scale works along the bar's own axes: its 40 px side, now horizontal, becomes 120 and covers
    // x 480 to 600.
    bar->transform().setLocalScale({1, 3, 1});
    EXPECT_EQ(hitNames({590, 960}), (std::vector<std::string>{"bar"}));
}

TEST_F(RaycastTest, ScrollViewClipsItsContent) {
    Image* view = imageAt("view", {540, 960}, {400, 200});
    view->gameObject().addComponent<ScrollRect>();
    imageAt("item", {540, 1080}, {100, 100}, &view->transform());  // partly below the view
    // The view ends at y 1060 and the item covers 1030 to 1130. At 1120 the point is on the item
    // but outside the view, so neither is hit.
    EXPECT_EQ(hitNames({540, 1040}), (std::vector<std::string>{"item", "view"}));
    EXPECT_TRUE(hitNames({540, 1120}).empty());
}

}  // namespace
