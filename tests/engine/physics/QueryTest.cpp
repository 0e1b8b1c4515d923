// Point and circle queries: layers, what is left out, order, and shapes as the transform makes
// them.
#include <functional>

#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::LayerMask;
using engine::Vec2;
using engine::Vec3;

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, QueriesKeepToTheMasksLayers) {
    // 20 and 31 lie beyond the 16 category bits Box2D filters with.
    for (int layer : {0, 3, 20, 31})
        box("L" + std::to_string(layer))->setLayer(layer);
    struct Case {
        LayerMask mask;
        Names expected;
    };
    // The boxes lie on top of each other at the same z, so the expected names follow creation
    // order. Layers 5 and 40 hold no box, so that mask matches nothing.
    const Case cases[] = {
        {LayerMask::all(), {"L0", "L3", "L20", "L31"}},
        {LayerMask::of({3}), {"L3"}},
        {LayerMask::of({0, 31}), {"L0", "L31"}},
        {LayerMask::of({20}), {"L20"}},
        {LayerMask::of({5, 40}), {}},
        {LayerMask::none(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask.bits);
        EXPECT_EQ(at({0.2f, 0.2f}, c.mask), c.expected);
        // The centre lies outside the boxes, whose sides are at x 0.5; the circle reaches in to
        // 0.8 - 0.5 = 0.3.
        EXPECT_EQ(within({0.8f, 0}, 0.5f, c.mask), c.expected);
    }
}

TEST_F(PhysicsQueryTest, ALayerChangedByCodeCountsAtOnce) {
    GameObject* egg = box("egg");
    // This query lets the world meet the egg on its old layer, so the next one tests a change of
    // layer and not a first sight of the collider. No step runs in between.
    EXPECT_EQ(at({0, 0}, LayerMask::of({8})), Names{});
    egg->setLayer(8);
    EXPECT_EQ(at({0, 0}, LayerMask::of({8})), Names{"egg"});
}

TEST_F(PhysicsQueryTest, SwitchedOffCollidersAndInactiveObjectsAreNotFound) {
    GameObject* parent = make("parent");
    GameObject* egg = make("egg", {}, parent);
    auto* collider = egg->addComponent<CircleCollider2D>();
    struct Case {
        const char* name;
        std::function<void(bool)> show;
    };
    // Each case ends with the egg shown again, so the next one starts from the same state.
    const Case cases[] = {
        {"collider enabled flag", [&](bool on) { collider->setEnabled(on); }},
        {"object inactive", [&](bool on) { egg->setActive(on); }},
        {"parent inactive", [&](bool on) { parent->setActive(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(false);
        EXPECT_EQ(at({0, 0}), Names{});
        // From x 0.6 the circle reaches in to 0.4, which is inside the egg when it is shown.
        EXPECT_EQ(within({0.6f, 0}, 0.2f), Names{});
        // The answer is checked before and after a frame: hiding must work at once, and the
        // frame's own sync must not bring the collider back.
        step();
        EXPECT_EQ(at({0, 0}), Names{});
        c.show(true);
        EXPECT_EQ(at({0, 0}), Names{"egg"});
        EXPECT_EQ(within({0.6f, 0}, 0.2f), Names{"egg"});
    }
}

TEST_F(PhysicsQueryTest, ResultsGoNearestFirstThenByCreation) {
    box("far", {0, 0, 5});
    box("tieA", {0, 0, 0});
    GameObject* lifted = make("lifted", {0, 0, -3});
    box("near", {0, 0, -1});
    box("tieB", {0, 0, 0});
    // World z counts: this child sits at local z 0 under a parent at -3.
    make("child", {}, lifted)->addComponent<BoxCollider2D>();
    // Smaller world z counts as nearer: -3, -1, 0, 0, 5. The child was made last yet comes first,
    // and the tie at 0 falls back to creation order.
    const Names expected{"child", "near", "tieA", "tieB", "far"};
    EXPECT_EQ(at({0, 0}), expected);
    EXPECT_EQ(within({0.3f, 0.1f}, 1), expected);
    step();
    EXPECT_EQ(at({0, 0}), expected);

    // Just the parent moves, but the child's world z becomes 10, behind far at 5. The new order
    // must show without a step.
    lifted->transform().setLocalPosition({0, 0, 10});
    EXPECT_EQ(at({0, 0}), (Names{"near", "tieA", "tieB", "far", "child"}));
}

TEST_F(PhysicsQueryTest, CollidersMovedByCodeAreFoundAtOnce) {
    GameObject* wall = box("wall", {}, {4, 0.5f});
    step();
    // The wall now spans x 8 to 12, so 11.5 is inside and the old place is empty.
    wall->transform().setPosition({10, 0, 0});
    EXPECT_EQ(at({11.5f, 0}), Names{"wall"});
    EXPECT_EQ(at({0, 0}), Names{});

    // Turned upright, the wall spans y -2 to 2 but just x 9.75 to 10.25.
    wall->transform().setRotation(90);
    EXPECT_EQ(at({10, 1.5f}), Names{"wall"});
    EXPECT_EQ(at({11.5f, 0}), Names{});

    // Scale applies along the wall's own axes, before the turn. Its thickness of 0.5 grows to 2
    // and, turned, spans x 9 to 11; unscaled it would end at 10.25, short of 10.8.
    wall->transform().setLocalScale({1, 4, 1});
    EXPECT_EQ(at({10.8f, 1.5f}), Names{"wall"});
}

// Each row places a shape under a parent and asks about one point close to its expected edge, so a
// scale, offset or turn that is dropped or applied in the wrong order changes the answer.
TEST_F(PhysicsQueryTest, ShapesTakeScaleOffsetAndRotationOfTheTransform) {
    enum Shape { Box, Circle };
    struct Case {
        const char* name;
        Shape shape;
        Vec2 size;  // box size, or (radius, -) of a circle
        Vec2 offset;
        float rotation;
        Vec3 scale;
        Vec3 parentScale;
        float parentRotation;
        Vec2 point;  // from the parent
        bool inside;
    };
    const Vec3 one{1, 1, 1};
    // Scales multiply: 1.5 under 2 makes a unit box 3 wide, so 1.4 is inside and 1.6 is not. An
    // offset of 1 at scale 2 moves the box to x 1 to 3. A box turned by 45 degrees reaches 0.707
    // along x, but (0.45, 0.45) is 0.636 away towards a side at 0.5. Turns of 60 and 30 set the
    // long box upright. A circle takes the larger scale, so radius 0.5 becomes 1 even along y. In
    // the last row the offset (1, 0) is doubled, then turned to (0, 2).
    const Case cases[] = {
        {"box scaled, inside", Box, {1, 1}, {}, 0, {2, 3, 1}, one, 0, {0.9f, 1.4f}, true},
        {"box scaled, beyond x", Box, {1, 1}, {}, 0, {2, 3, 1}, one, 0, {1.1f, 0}, false},
        {"box scaled, beyond y", Box, {1, 1}, {}, 0, {2, 3, 1}, one, 0, {0, 1.6f}, false},
        {"box mirrored", Box, {1, 1}, {}, 0, {-2, 1, 1}, one, 0, {0.9f, 0}, true},
        {"parent scale counts", Box, {1, 1}, {}, 0, {1.5f, 1, 1}, {2, 2, 1}, 0, {1.4f, 0.9f}, true},
        {"parent scale, beyond", Box, {1, 1}, {}, 0, {1.5f, 1, 1}, {2, 2, 1}, 0, {1.6f, 0}, false},
        {"offset is scaled", Box, {1, 1}, {1, 0}, 0, {2, 2, 1}, one, 0, {2.9f, 0}, true},
        {"offset is scaled, old place",
         Box,
         {1, 1},
         {1, 0},
         0,
         {2, 2, 1},
         one,
         0,
         {0.9f, 0},
         false},
        {"box turned, corner", Box, {1, 1}, {}, 45, one, one, 0, {0.68f, 0}, true},
        {"box turned, side", Box, {1, 1}, {}, 45, one, one, 0, {0.45f, 0.45f}, false},
        {"turns add up, along", Box, {2, 0.2f}, {}, 60, one, one, 30, {0, 0.9f}, true},
        {"turns add up, across", Box, {2, 0.2f}, {}, 60, one, one, 30, {0.9f, 0}, false},
        {"circle, larger scale", Circle, {0.5f, 0}, {}, 0, {2, 1, 1}, one, 0, {0, 0.95f}, true},
        {"circle, beyond", Circle, {0.5f, 0}, {}, 0, {2, 1, 1}, one, 0, {0, 1.05f}, false},
        {"circle offset turned", Circle, {0.5f, 0}, {1, 0}, 90, one, one, 0, {0, 1}, true},
        {"offset under a scaled, turned parent",
         Circle,
         {0.5f, 0},
         {1, 0},
         0,
         one,
         {2, 2, 1},
         90,
         {0, 2},
         true},
    };
    // The same shape alone, and riding on its parent's body, must cover the same ground.
    for (bool onBody : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onBody ? ", on the parent's body" : ""));
            // Away from the origin, a shape that ignored its parent's position would miss the
            // point.
            GameObject* parent = make("parent", {5, 5, 0});
            parent->transform().setLocalScale(c.parentScale);
            parent->transform().setLocalRotation(c.parentRotation);
            // Kinematic and without a velocity, the body stays put, so both passes can expect the
            // same answers.
            if (onBody) parent->addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
            GameObject* go = make("shape", {}, parent);
            go->transform().setLocalScale(c.scale);
            go->transform().setLocalRotation(c.rotation);
            engine::Collider2D* col = nullptr;
            if (c.shape == Box)
                col = go->addComponent<BoxCollider2D>(c.size);
            else
                col = go->addComponent<CircleCollider2D>(c.size.x);
            // The offset changes after the collider exists, and the query below must use it with
            // no step in between.
            col->setOffset(c.offset);
            const Vec2 p{5 + c.point.x, 5 + c.point.y};
            EXPECT_EQ(at(p), c.inside ? Names{"shape"} : Names{});
            // Radius 0 must agree with the point query.
            EXPECT_EQ(within(p, 0), c.inside ? Names{"shape"} : Names{});
            // Destroying the parent takes the shape with it, and the step lets the frame end
            // finish the removal. Otherwise leftovers at the same place would show up in later
            // rows.
            GameObject::destroy(parent);
            step();
        }
    }
}

TEST_F(PhysicsQueryTest, CircleOverlapMeasuresTheTrueShapes) {
    box("box");                    // unit box at the origin
    circle("ball", {5, 0}, 0.5f);  // ball of radius 0.5 at (5, 0)
    struct Case {
        const char* name;
        Vec2 center;
        float radius;
        Names expected;
    };
    // The first circle ends at 0.705 - 0.2 = 0.505, a gap of 0.005 that is smaller than the skin.
    // At the corner (0.5, 0.5), a centre at (0.9, 0.9) is 0.566 away and misses with radius 0.5,
    // while (0.8, 0.8) is 0.424 away and hits. The last circle spans x 0.3 to 4.7, cutting into
    // the box, which ends at 0.5, and the ball, which starts at 4.5.
    const Case cases[] = {
        // Box2D's polygon skin is 0.01: a plain overlap test would call this a hit.
        {"just clear of the box side", {0.705f, 0}, 0.2f, {}},
        {"into the box side", {0.69f, 0}, 0.2f, {"box"}},
        {"box corner: boxes meet, shapes don't", {0.9f, 0.9f}, 0.5f, {}},
        {"box corner reached", {0.8f, 0.8f}, 0.5f, {"box"}},
        {"inside the box", {0.1f, -0.2f}, 0.05f, {"box"}},
        {"around the whole box", {0, 0}, 3, {"box"}},
        {"just clear of the ball", {5.95f, 0}, 0.4f, {}},
        {"into the ball", {5.85f, 0}, 0.4f, {"ball"}},
        {"radius 0 is a point, inside", {0.45f, 0.45f}, 0, {"box"}},
        {"radius 0 is a point, outside", {0.55f, 0}, 0, {}},
        {"both at once", {2.5f, 0}, 2.2f, {"box", "ball"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(within(c.center, c.radius), c.expected);
    }
}

TEST_F(PhysicsQueryTest, StaticHelpersQueryTheCurrentEnginesWorld) {
    box("egg")->setLayer(2);
    EXPECT_EQ(names(engine::Physics2D::overlapPoint({0, 0}, LayerMask::of({2}))), Names{"egg"});
    // No mask is given, so the default has to include the egg's layer 2. The circle reaches in to
    // x 0.4.
    EXPECT_EQ(names(engine::Physics2D::overlapCircle({1, 0}, 0.6f)), Names{"egg"});
}

}  // namespace
}  // namespace physicstest
