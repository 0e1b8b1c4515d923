/*
 * Builds small scenes and checks the draw list that the render service makes from them: which
 * components appear, in what order, and where the corners of their quads land on the screen. The
 * tests set up objects through the fixture's sprite helper or directly, then read the result back
 * as names or as vertices. Both readers build the list anew, so a test can change a transform or
 * an order and ask again without rendering a frame. The order tests cover the world, sorting
 * groups and canvases; the quad tests cover position, scale, flip and rotation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneFixture.h"

namespace {

using namespace engine;

// A 100 x 50 pixel sprite: 1 x 0.5 world units.
SpritePtr testSprite() {
    // Static, so all the renderers share one sprite and differ only in what a test sets on them.
    static SpritePtr s = std::make_shared<Sprite>("test", "", ImageFormat::Png, Vec2{100, 50});
    return s;
}

// Holds the camera that the world is seen through and the helpers that turn a draw list into
// something easy to compare.
class DrawListTest : public enginetest::SceneTest {
  protected:
    DrawListTest() { GameObject::create("Camera")->addComponent<Camera>(); }

    // The object stands at x = y = 0, so unless a test moves it, only layer, order, z and creation
    // order can decide its place.
    SpriteRenderer* sprite(const char* name, int layer, int order, float z) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition({0, 0, z});
        auto* r = go->addComponent<SpriteRenderer>(testSprite());
        r->setSortingLayer(layer);
        r->setSortingOrder(order);
        return r;
    }

    // One name per command, first drawn first. The cast of the owner is unchecked, so it relies on
    // each command's owner being a Component.
    std::vector<std::string> drawnNames() {
        std::vector<std::string> out;
        for (const DrawCommand& c : RenderService::get().buildDrawList().commands)
            out.push_back(static_cast<const Component*>(c.owner)->gameObject().name());
        return out;
    }

    // Points at the first vertex of the owner's first command, or is null when the owner draws
    // nothing. The pointer reaches into the draw list, so fetch it again after changing the scene.
    const DrawVertex* quadOf(const Component* owner) {
        const DrawList& l = RenderService::get().buildDrawList();
        for (const DrawCommand& c : l.commands)
            if (c.owner == owner) return &l.vertices[std::size_t(c.firstVertex)];
        return nullptr;
    }
};

// Each key outranks the next: front-layer comes last despite order -5, and order2 comes after near
// although near has the smaller z. Larger z is drawn first, so far (3) lies behind near (-1). The
// two sprites equal in all keys keep the order they were made in.
TEST_F(DrawListTest, WorldSortsByLayerOrderDepthThenCreation) {
    sprite("front-layer", 1, -5, 0);
    sprite("order2", 0, 2, 0);
    sprite("near", 0, 0, -1);
    sprite("far", 0, 0, 3);
    sprite("made-first", 0, 0, 0);
    sprite("made-second", 0, 0, 0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"far", "made-first", "made-second", "near",
                                                      "order2", "front-layer"}));
}

// Two actors of three parts each (orders 0..2) standing at different heights, and a loose
// sprite: each actor's parts are drawn together, the one lower on the screen in front; the loose
// sprite keeps its place before the groups of its order, and a group raised in order (a held
// actor) comes over every other.
TEST_F(DrawListTest, SortingGroupsDrawTheirPartsTogetherLowerOnTheScreenInFront) {
    auto actor = [&](const char* name, float y) {
        GameObject* root = GameObject::create(name);
        root->transform().setPosition({0, y, 0});
        auto* group = root->addComponent<SortingGroup>();
        for (int order = 2; order >= 0; --order) {  // made out of order on purpose
            SpriteRenderer* part =
                sprite((std::string(name) + std::to_string(order)).c_str(), 0, order, 0);
            part->transform().setParent(&root->transform(), false);
        }
        return group;
    };
    SortingGroup* high = actor("high", 2);
    actor("low", -1);
    actor("same-height-later", -1);
    sprite("loose", 0, 0, 0);
    // The groups low and same-height-later both stand at y = -1, so creation order decides between
    // them, and their parts still do not mix.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"loose", "high0", "high1", "high2", "low0",
                                                      "low1", "low2", "same-height-later0",
                                                      "same-height-later1", "same-height-later2"}));

    // At y = 2 the group would be drawn first of the three; order 1 puts it last, so a group's
    // order outranks its height.
    high->setSortingOrder(1);
    const std::vector<std::string> drawn = drawnNames();
    EXPECT_EQ(std::vector<std::string>(drawn.end() - 3, drawn.end()),
              (std::vector<std::string>{"high0", "high1", "high2"}));
    // Moving changes the order: the high actor walks down past the others.
    high->setSortingOrder(0);
    // With the orders equal again, y = -3 is below the others' -1, which puts the group in front
    // by height alone.
    high->transform().setPosition({0, -3, 0});
    const std::vector<std::string> after = drawnNames();
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"high0", "high1", "high2"}));
}

// Four separate reasons to draw nothing: a disabled component, an inactive object, zero alpha and
// a null sprite. Each is set on its own renderer, so a failure names the one that slipped through.
TEST_F(DrawListTest, HiddenRenderersAreLeftOut) {
    sprite("shown", 0, 0, 0);
    sprite("disabled", 0, 0, 0)->setEnabled(false);
    sprite("inactive", 0, 0, 0)->gameObject().setActive(false);
    sprite("transparent", 0, 0, 0)->setColor({1, 1, 1, 0});
    sprite("no-sprite", 0, 0, 0)->setSprite(nullptr);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

// The expected numbers put the world's origin at screen (540, 960), with 100 pixels a unit and y
// growing downwards: screen x = 540 + 100x, y = 960 - 100y. Vertex 0 is the image's top-left
// corner and vertex 2 the opposite one.
TEST_F(DrawListTest, QuadFollowsPositionScaleAndFlip) {
    SpriteRenderer* r = sprite("s", 0, 0, 0);
    r->transform().setPosition({1, 2, 0});
    const DrawVertex* v = quadOf(r);
    ASSERT_NE(v, nullptr);
    // Top-left at world (0.5, 2.25): screen (590, 735); 100 x 50 pixels.
    EXPECT_NEAR(v[0].position.x, 590, 1e-3);
    EXPECT_NEAR(v[0].position.y, 735, 1e-3);
    EXPECT_NEAR(v[2].position.x, 690, 1e-3);
    EXPECT_NEAR(v[2].position.y, 785, 1e-3);
    EXPECT_EQ(v[0].uv, (Vec2{0, 0}));

    // A negative x scale mirrors: the image's left edge is drawn on the right.
    r->transform().setLocalScale({-2, 1, 1});
    // The quad is now 2 units wide round x = 1: the left edge goes to x = 2, screen 740, and the
    // right edge to x = 0, screen 540.
    v = quadOf(r);
    EXPECT_NEAR(v[0].position.x, 740, 1e-3);
    EXPECT_NEAR(v[2].position.x, 540, 1e-3);

    r->transform().setLocalScale({1, 1, 1});
    // Unlike a negative scale, a flip leaves the corners where they were and swaps the texture
    // coordinates instead, so vertex 0 now samples u = 1.
    r->setFlipX(true);
    v = quadOf(r);
    EXPECT_NEAR(v[0].position.x, 590, 1e-3);
    EXPECT_EQ(v[0].uv, (Vec2{1, 0}));
}

TEST_F(DrawListTest, RotationTurnsTheQuadCounterClockwise) {
    SpriteRenderer* r = sprite("s", 0, 0, 0);
    r->transform().setRotation(90);
    const DrawVertex* v = quadOf(r);
    ASSERT_NE(v, nullptr);
    // The image's top-left corner (-0.5, 0.25) turns to (-0.25, -0.5).
    EXPECT_NEAR(v[0].position.x, 515, 1e-2);
    // By the same mapping, x = 540 - 25 = 515 and y = 960 + 50 = 1010. A clockwise turn would put
    // the corner at (0.25, 0.5) instead.
    EXPECT_NEAR(v[0].position.y, 1010, 1e-2);
}

// A was made before the other images but is drawn last, because its canvas has order 5. Within a
// canvas a parent comes before its children, and a whole subtree before the next sibling: B, B1,
// then C.
TEST_F(DrawListTest, CanvasesDrawAfterTheWorldInHierarchyOrder) {
    Canvas* low = Canvas::create("LowCanvas");
    Canvas* high = Canvas::create("HighCanvas");
    high->setSortingOrder(5);
    auto* a = RectTransform::create("A", &high->transform());
    a->gameObject().addComponent<Image>();
    auto* b = RectTransform::create("B", &low->transform());
    b->gameObject().addComponent<Image>();
    auto* b1 = RectTransform::create("B1", b);
    b1->gameObject().addComponent<Image>();
    auto* c = RectTransform::create("C", &low->transform());
    c->gameObject().addComponent<Image>();
    sprite("world", 100, 100, 0);  // however high its order, the world is under the canvases
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"world", "B", "B1", "C", "A"}));
    // C moves ahead of B, and B1 stays right behind its parent.
    c->transform().setSiblingIndex(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"world", "C", "B", "B1", "A"}));
    // Of the five commands only the sprite counts as world; the four images do not.
    EXPECT_EQ(RenderService::get().buildDrawList().worldCount, 1u);
}

}  // namespace
