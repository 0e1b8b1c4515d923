/*
 * Checks how anchors, pivot, anchored position and size delta turn into a local position and a
 * rect, and how canvas units map to the world. Most tests hang children under a 400 x 200 panel
 * and compare exact numbers, reading them right after a change without stepping a frame. Here y
 * grows upwards, unlike in screen points. The last tests cover the canvas itself, which has to sit
 * in front of whichever camera it follows.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/UiHelpers.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

class RectTransformTest : public enginetest::UiTest {
  protected:
    // With its pivot in the centre the panel runs from -200 to 200 across and from -100 to 100 up.
    RectTransformTest() {
        parent = RectTransform::create("Panel", &canvas->transform());
        parent->setSizeDelta({400, 200});
    }
    RectTransform* parent;
};

// localPos is measured from the parent's pivot, rect from the child's own pivot.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 localPos;
    Rect rect;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectInItsParent) {
    const LayoutCase cases[] = {
        {"centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {50, 60},
         {10, 20},
         {-25, -30, 50, 60}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 60},
         {-190, 90},
         {0, -60, 50, 60}},
        {"stretched, inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, {0, -95}, {-200, 0, 400, 30}},
        {"right edge",
         {1, .5f},
         {1, .5f},
         {1, .5f},
         {-8, 0},
         {40, 40},
         {192, 0},
         {-40, -20, 40, 40}},
    };
    // The size is the span between the anchors plus sizeDelta: "stretched" gets 400 - 20 by 200 -
    // 40. The position is the anchor point plus the anchored offset: "top-left corner" gets (-200,
    // 100) + (10, -10) = (-190, 90). Reading anchoredPosition() back checks that the way from
    // local position to anchored position agrees.
    for (const LayoutCase& c : cases) {
        auto* rt = RectTransform::create(c.what, parent);
        rt->set(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        const auto lp = rt->transform().localPosition();
        EXPECT_NEAR(lp.x, c.localPos.x, 1e-3) << c.what;
        EXPECT_NEAR(lp.y, c.localPos.y, 1e-3) << c.what;
        EXPECT_EQ(rt->rect(), c.rect) << c.what;
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredChildrenInPlace) {
    auto* corner = RectTransform::create("corner", parent);
    corner->set({0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 60});
    auto* fill = RectTransform::create("fill", parent);
    fill->stretch(10, 20, 10, 20);
    auto* inner = RectTransform::create("inner", fill);
    inner->set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30});

    parent->setSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{10, -10}));
    // The panel's top-left corner is now (-300, 150), and the offset (10, -10) still counts from
    // there.
    EXPECT_EQ(corner->transform().localPosition().xy(), (Vec2{-290, 140}));
    // 600 less 10 on either side, 300 less 20 at top and bottom.
    EXPECT_EQ(fill->size(), (Vec2{580, 260}));
    // The grandchild follows the stretched child's top-right corner.
    EXPECT_EQ(inner->transform().localPosition().xy(), (Vec2{290, 130}));

    // A new pivot keeps the anchored position: the rect moves around it.
    parent->setPivot({0, 0});
    EXPECT_EQ(parent->rect(), (Rect{0, 0, 600, 300}));
    // Local positions count from the parent's pivot, now its bottom-left corner: the top-left
    // anchor is (0, 300), plus (10, -10).
    EXPECT_EQ(corner->transform().localPosition().xy(), (Vec2{10, 290}));
}

TEST_F(RectTransformTest, SetSizeWorksUnderStretchedAnchors) {
    auto* rt = RectTransform::create("bar", parent);
    rt->setAnchors({0, 0}, {1, 0});
    rt->setSize({300, 40});
    EXPECT_EQ(rt->size(), (Vec2{300, 40}));
    // Across, the anchors already span 400, so a width of 300 needs a delta of -100. Vertically
    // they coincide, so the delta is the height itself.
    EXPECT_EQ(rt->sizeDelta(), (Vec2{-100, 40}));
}

TEST_F(RectTransformTest, CanvasUnitsAreScreenPixelsInTheWorldFrame) {
    // The canvas spans the camera's view: a widget's world corners are real world positions.
    auto* rt = RectTransform::create("w", &canvas->transform());
    // 100 canvas units make one world unit, so this square in the top-left corner is 1 x 1 in the
    // world.
    rt->set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    const auto c = rt->worldCorners();
    EXPECT_NEAR(c[1].x, -5.4f, 1e-4);  // top-left of the screen
    EXPECT_NEAR(c[1].y, 9.6f, 1e-4);
    EXPECT_NEAR(c[3].x, -4.4f, 1e-4);
    EXPECT_NEAR(c[3].y, 8.6f, 1e-4);

    // The canvas follows a moved camera.
    engine::Camera::main()->transform().setPosition({3, 1, -10});
    // No frame is stepped here, so the canvas is moved to the camera by hand.
    canvas->follow();
    EXPECT_NEAR(rt->worldCorners()[1].x, -2.4f, 1e-4);
    EXPECT_NEAR(rt->worldCorners()[1].y, 10.6f, 1e-4);
}

// A canvas set to follow its own camera goes back to the main one once that camera is gone.
TEST_F(RectTransformTest, ACanvasOutlivingItsCameraFollowsTheMainOne) {
    engine::GameObject* side = engine::GameObject::create("SideCamera");
    auto* sideCam = side->addComponent<engine::Camera>();
    side->transform().setPosition({50, 0, -10});
    canvas->setCamera(sideCam);
    EXPECT_EQ(canvas->camera(), sideCam);

    engine::GameObject::destroy(side);
    // The canvas is asked for its camera only after a frame has followed the destroy, and must not
    // hand out the one that is gone.
    eng.step(1.0f / 60.0f);
    EXPECT_EQ(canvas->camera(), engine::Camera::main());
    canvas->follow();
    // The side camera stood at x 50, so a canvas still placed by it would show up here.
    EXPECT_NEAR(canvas->transform().position().x, engine::Camera::main()->transform().position().x,
                1e-4);
}

}  // namespace
