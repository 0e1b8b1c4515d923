/*
 * Checks the conversions between world units, a 1080 x 1920 screen with y down, and windows of
 * other shapes. The camera tests share a scene with one camera and move or switch it to see how
 * the mapping and the choice of main camera respond. The letterbox tests need no scene: they work
 * on the values that Letterbox::fit returns for a window size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/SceneFixture.h"

namespace {

using engine::Letterbox;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public enginetest::SceneTest {
  protected:
    // Member initializers run after the base constructor but before SetUp, so the scene has to be
    // usable by the time SceneTest is constructed.
    engine::Camera* cam = engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
};

struct CameraCase {
    Vec3 cameraPos;
    float halfHeight;
    Vec2 screen;
    Vec3 world;
};

TEST_F(CameraTest, ScreenAndWorldMapBothWays) {
    const CameraCase cases[] = {
        {{0, 0, -10}, 9.6f, {540, 960}, {0, 0}},     // centre
        {{0, 0, -10}, 9.6f, {0, 0}, {-5.4f, 9.6f}},  // top-left corner
        {{0, 0, -10}, 9.6f, {1080, 1920}, {5.4f, -9.6f}},
        {{0, 0, -10}, 9.6f, {640, 760}, {1, 2}},    // 100 px per unit, y up
        {{2, -3, -10}, 9.6f, {540, 960}, {2, -3}},  // the camera moved
        {{0, 0, -10}, 4.8f, {740, 960}, {1, 0}},    // zoomed in: 200 px per unit
    };
    for (const CameraCase& c : cases) {
        // The camera is shared by the rows, so each row sets both position and size and inherits
        // nothing from the one before.
        cam->transform().setPosition(c.cameraPos);
        cam->setOrthographicSize(c.halfHeight);
        const Vec3 w = cam->screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        // The result lies on the z 0 plane, not at the camera's z of -10.
        EXPECT_EQ(w.z, 0);
        const Vec2 s = cam->worldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheMarkedEnabledCamera) {
    auto* other = engine::GameObject::create("Other")->addComponent<engine::Camera>();
    other->setMain(false);
    EXPECT_EQ(engine::Camera::main(), cam);
    // The camera keeps its main mark but is passed over while disabled.
    cam->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), other);  // no main one left: any enabled camera
    other->gameObject().setActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

struct LetterboxCase {
    Vec2 window;
    float scale;
    Vec2 offset;
};

TEST(LetterboxTest, FitsThePortraitScreenIntoAnyWindow) {
    // The smaller of the two ratios wins. For the square window that is 1080 / 1920 = 0.5625, so
    // the picture is 607.5 wide and each bar takes (1080 - 607.5) / 2 = 236.25.
    const LetterboxCase cases[] = {
        {{540, 960}, 0.5f, {0, 0}},             // same shape: no bars
        {{1080, 1080}, 0.5625f, {236.25f, 0}},  // square: bars left and right
        {{540, 1200}, 0.5f, {0, 120}},          // taller: bars top and bottom
        {{2160, 3840}, 2, {0, 0}},
    };
    for (const LetterboxCase& c : cases) {
        const Letterbox l = Letterbox::fit(c.window);
        EXPECT_NEAR(l.scale, c.scale, 1e-5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(l.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(l.offset.y, c.offset.y, 1e-3f);
        // The window's centre is the screen's centre; the screen's corners land inside the window.
        const Vec2 mid = l.windowToScreen(c.window * 0.5f);
        EXPECT_NEAR(mid.x, 540, 1e-3f);
        EXPECT_NEAR(mid.y, 960, 1e-3f);
        const Vec2 corner = l.screenToWindow({1080, 1920});
        EXPECT_NEAR(corner.x, c.window.x - c.offset.x, 1e-3f);
        EXPECT_NEAR(corner.y, c.window.y - c.offset.y, 1e-3f);
    }
}

TEST(LetterboxTest, PointsOnTheBarsFallOutsideTheScreen) {
    // Results are not clamped to the screen: with bars of 236.25, window x 10 maps to (10 -
    // 236.25) / 0.5625, about -402.
    const Letterbox l = Letterbox::fit({1080, 1080});
    EXPECT_LT(l.windowToScreen({10, 500}).x, 0);
    EXPECT_GT(l.windowToScreen({1070, 500}).x, 1080);
}

}  // namespace
