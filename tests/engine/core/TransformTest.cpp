// World and local placement through nested rotation and scale, and re-parenting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../EngineFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// One absolute tolerance serves for positions, scales and angles in degrees alike.
constexpr float kTol = 1e-4f;

::testing::AssertionResult near(Vec3 got, Vec3 want) {
    // Each axis is compared on its own, depth included. A NaN makes its comparison false and so
    // ends up in the failure branch, which prints both vectors because EXPECT_TRUE alone would
    // only say false.
    if (std::fabs(got.x - want.x) < kTol && std::fabs(got.y - want.y) < kTol &&
        std::fabs(got.z - want.z) < kTol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

class TransformTest : public EngineTest {};

// Local values as a test case gives them, rotation in degrees. The cases fill the members by
// position, so their order matters; a Vec3 written with two numbers leaves z to its default.
struct Placement {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

// One parent and child pair with the world values the child must end up with. The name becomes the
// suffix of the generated test, so it has to be unique and made of characters that GoogleTest
// accepts in a test name.
struct NestedCase {
    const char* name;
    Placement parent;
    Placement child;
    Vec3 worldPosition;
    float worldRotation;
    Vec3 lossyScale;
};

class NestedTransformTest : public TransformTest,
                            public ::testing::WithParamInterface<NestedCase> {};

void place(Transform& t, const Placement& p) {
    t.setLocalPosition(p.position);
    t.setLocalRotation(p.rotation);
    t.setLocalScale(p.scale);
}

// Checks one case in both directions: the child's own world values, then the parent's point
// conversion there and back. For RotatedScaledParent the child's (1, 0) is scaled to (2, 0),
// turned by 90 degrees to (0, 2) and moved by (10, 0) to (10, 2); the depths add up, 1 + 2 = 3.
TEST_P(NestedTransformTest, ChildWorldValues) {
    const NestedCase& c = GetParam();
    GameObject* parent = make("P");
    GameObject* child = make("C", parent);
    place(parent->transform(), c.parent);
    place(child->transform(), c.child);
    const Transform& t = child->transform();
    EXPECT_TRUE(near(t.position(), c.worldPosition));
    EXPECT_NEAR(t.rotation(), c.worldRotation, kTol);
    // World scale is measured along the child's own axes. In ChildTurnedAcrossStretch the child's
    // x axis lies along the parent's unstretched y, and its y along the stretched x, so a parent
    // scale of (2, 1) reads as (1, 2) on the child.
    EXPECT_TRUE(near(t.lossyScale(), c.lossyScale));
    // The child's local position is a point in the parent's space, so converting it must give the
    // child's world position, and the inverse must lead back. The inverse exists because no case
    // uses a parent scale of 0; the negative one in Mirrored is fine.
    EXPECT_TRUE(near(parent->transform().transformPoint(c.child.position), c.worldPosition));
    EXPECT_TRUE(near(parent->transform().inverseTransformPoint(c.worldPosition), c.child.position));
}

// Scale applies before rotation: a parent's x scale stretches along its own (rotated) x axis.
INSTANTIATE_TEST_SUITE_P(Cases, NestedTransformTest,
                         ::testing::Values(NestedCase{"RotatedScaledParent",
                                                      {{10, 0, 1}, 90, {2, 2, 1}},
                                                      {{1, 0, 2}, 0, {1, 1, 1}},
                                                      {10, 2, 3},
                                                      90,
                                                      {2, 2, 1}},
                                           NestedCase{"StretchedThenTurned",
                                                      {{0, 0}, 90, {2, 1, 1}},
                                                      {{1, 1}, 0, {1, 1, 1}},
                                                      {-1, 2},
                                                      90,
                                                      {2, 1, 1}},
                                           NestedCase{"TurnedBackTall",
                                                      {{5, 5}, -90, {1, 3, 1}},
                                                      {{0, 1}, 0, {2, 2, 1}},
                                                      {8, 5},
                                                      -90,
                                                      {2, 6, 1}},
                                           NestedCase{"ChildTurnedAcrossStretch",
                                                      {{0, 0}, 90, {2, 1, 1}},
                                                      {{0, 0}, 90, {1, 1, 1}},
                                                      {0, 0},
                                                      180,
                                                      {1, 2, 1}},
                                           NestedCase{"Diagonal",
                                                      {{0, 0}, 45, {2, 2, 1}},
                                                      {{1, 0}, 0, {1, 1, 1}},
                                                      {std::sqrt(2.0f), std::sqrt(2.0f)},
                                                      45,
                                                      {2, 2, 1}},
                                           NestedCase{"Mirrored",
                                                      {{0, 0}, 0, {-1, 1, 1}},
                                                      {{1, 0}, 0, {3, 1, 1}},
                                                      {-1, 0},
                                                      0,
                                                      {-3, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ThreeLevelsComposeAndInvert) {
    GameObject* top = make("Top");
    GameObject* mid = make("Mid", top);
    GameObject* leaf = make("Leaf", mid);
    top->transform().setLocalRotation(90);
    mid->transform().setLocalPosition({1, 0});
    mid->transform().setLocalScale({2, 2, 1});
    leaf->transform().setLocalPosition({1, 0});
    // The top's quarter turn carries mid's (1, 0) to (0, 1). For the leaf, mid's scale doubles its
    // offset to 2, so it sits at (3, 0) in the top's space and at (0, 3) in the world.
    EXPECT_TRUE(near(mid->transform().position(), {0, 1}));
    EXPECT_TRUE(near(leaf->transform().position(), {0, 3}));

    // Setting world values under the turned, scaled chain lands exactly there.
    leaf->transform().setPosition({-4, 7, 2});
    EXPECT_TRUE(near(leaf->transform().position(), {-4, 7, 2}));
    leaf->transform().setRotation(30);
    EXPECT_NEAR(leaf->transform().rotation(), 30, kTol);
    // The world angle is reached by changing only the leaf's local one: the top contributes 90 and
    // mid nothing, so 30 - 90 = -60.
    EXPECT_NEAR(leaf->transform().localRotation(), -60, kTol);
    // An arbitrary point with three different coordinates, so that a swapped axis or a lost sign
    // on the way out and back would show.
    const Vec3 p{3, -2, 1};
    EXPECT_TRUE(
        near(leaf->transform().inverseTransformPoint(leaf->transform().transformPoint(p)), p));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    GameObject* parent = make("P");
    parent->transform().setLocalPosition({10, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2, 1});

    GameObject* kept = make("Kept");
    GameObject* local = make("Local");
    // Both objects start as roots with the same values, so local and world agree and the two ways
    // of re-parenting can be compared from one starting point.
    for (GameObject* go : {kept, local}) {
        go->transform().setLocalPosition({12, 4});
        go->transform().setLocalRotation(30);
        go->transform().setLocalScale({4, 4, 1});
    }
    kept->transform().setParent(&parent->transform(), true);
    EXPECT_TRUE(near(kept->transform().position(), {12, 4}));
    EXPECT_NEAR(kept->transform().rotation(), 30, kTol);
    EXPECT_TRUE(near(kept->transform().lossyScale(), {4, 4, 1}));
    // Keeping the world pose means solving for the local one by undoing the parent in reverse
    // order: (12, 4) - (10, 0) = (2, 4), turned back by 90 degrees is (4, -2), and divided by the
    // scale 2 is (2, -1). The angle becomes 30 - 90 and the scale 4 / 2.
    EXPECT_TRUE(near(kept->transform().localPosition(), {2, -1}));
    EXPECT_NEAR(kept->transform().localRotation(), -60, kTol);
    EXPECT_TRUE(near(kept->transform().localScale(), {2, 2, 1}));

    local->transform().setParent(&parent->transform(), false);
    EXPECT_TRUE(near(local->transform().localPosition(), {12, 4}));
    // Here the local numbers stay and the world pose jumps: (12, 4) is scaled to (24, 8), turned
    // to (-8, 24) and moved by (10, 0) to (2, 24). The angles add up to 90 + 30 = 120.
    EXPECT_TRUE(near(local->transform().position(), {2, 24}));
    EXPECT_NEAR(local->transform().rotation(), 120, kTol);

    // A null parent makes the object a root again. Since the world values are kept, the local ones
    // return to what they were before the first move.
    kept->transform().setParent(nullptr, true);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    EXPECT_TRUE(near(kept->transform().localPosition(), {12, 4}));
    EXPECT_NEAR(kept->transform().localRotation(), 30, kTol);
    EXPECT_TRUE(near(kept->transform().localScale(), {4, 4, 1}));
    // The object called Local is a child by now, so P is the only other root and index 1 is the
    // last place.
    EXPECT_EQ(kept->transform().siblingIndex(), 1);  // at the end of the roots
}

// World values are kept between reads; every change above a leaf must reach it. The expected
// value composes the local matrices afresh, bypassing what is kept.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject* top = make("Top");
    GameObject* mid = make("Mid", top);
    GameObject* leaf = make("Leaf", mid);
    GameObject* other = make("Other");
    other->transform().setLocalPosition({5, -5});
    other->transform().setLocalRotation(45);
    mid->transform().setLocalPosition({1, 0});
    leaf->transform().setLocalPosition({0, 2, 1});

    // Walks from the leaf up to its root, inserting each transform at the front so that the chain
    // runs root first, then composes the local matrices in that order. Applying the result to the
    // origin gives the leaf's world position. The parents are read on each call, so it follows
    // re-parenting too.
    const auto fresh = [&] {
        engine::Affine2D m;
        std::vector<const Transform*> chain;
        for (const Transform* t = &leaf->transform(); t; t = t->parent())
            chain.insert(chain.begin(), t);
        for (const Transform* t : chain)
            m = m.then(t->localMatrix());
        return m.apply({});
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another and run in this order. They cover moves, turns and scales
    // at different heights of the chain, world setters as well as local ones, and changes of
    // parent; the last one touches an object that has just stopped being an ancestor.
    const std::vector<Change> changes = {
        {"top moves",
         [&] {
             top->transform().setLocalPosition({3, 4});
         }},
        {"top turns", [&] { top->transform().setLocalRotation(90); }},
        {"top grows",
         [&] {
             top->transform().setLocalScale({2, 3, 1});
         }},
        {"mid placed in the world",
         [&] {
             mid->transform().setPosition({-2, 1});
         }},
        {"mid turned in the world", [&] { mid->transform().setRotation(-30); }},
        {"leaf moves itself",
         [&] {
             leaf->transform().setLocalPosition({1, 1});
         }},
        {"mid to another parent", [&] { mid->transform().setParent(&other->transform()); }},
        {"new parent moves",
         [&] {
             other->transform().setLocalPosition({-7, 0});
         }},
        {"mid to the root, locals kept", [&] { mid->transform().setParent(nullptr, false); }},
        {"old parent moves, no longer above", [&] { other->transform().setLocalRotation(10); }},
    };
    (void)leaf->transform().position();  // kept from here on
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(near(leaf->transform().position(), fresh())) << c.what;
        // No change turns the leaf itself, so its local angle stays 0 and this checks that mid's
        // world angle reaches it.
        EXPECT_NEAR(leaf->transform().rotation(),
                    leaf->transform().localRotation() + mid->transform().rotation(), kTol)
            << c.what;
    }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject* a = make("A");
    GameObject* b = make("B", a);
    GameObject* c = make("C", b);
    // A is an ancestor of C, so this would close a loop, and the next line would make A its own
    // parent. Both calls must leave the hierarchy as it was: parents, child count and the single
    // root.
    a->transform().setParent(&c->transform());
    a->transform().setParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(c->transform().parent(), &b->transform());
    EXPECT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(scenes().activeScene()->roots().size(), 1u);
    // The other way round is an ordinary move.
    c->transform().setParent(&a->transform());
    EXPECT_EQ(a->transform().childCount(), 2);
    EXPECT_EQ(b->transform().childCount(), 0);
}

TEST_F(TransformTest, SiblingsAndPaths) {
    GameObject* root = make("Root");
    GameObject* x = make("X", root);
    GameObject* y = make("Y", root);
    GameObject* z = make("Z", root);
    GameObject* deep = make("Deep", y);
    // The order goes from X, Y, Z to Y, X, Z, and with the later move to the end it becomes X, Z,
    // Y. The siblings in between shift to close the gap.
    y->transform().setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0), &y->transform());
    EXPECT_EQ(x->transform().siblingIndex(), 1);
    y->transform().setAsLastSibling();
    EXPECT_EQ(y->transform().siblingIndex(), 2);
    EXPECT_EQ(z->transform().siblingIndex(), 1);
    // A path is followed one level per slash, starting at the children. A bare name is looked up
    // only among direct children, so "Deep" alone finds nothing, and a path that breaks off part
    // way gives null.
    EXPECT_EQ(root->transform().find("Y/Deep"), &deep->transform());
    EXPECT_EQ(root->transform().find("Y"), &y->transform());
    EXPECT_EQ(root->transform().find("Deep"), nullptr);
    EXPECT_EQ(root->transform().find("Y/Nope"), nullptr);
    EXPECT_TRUE(deep->transform().isChildOf(root->transform()));
    // A transform counts as a child of itself, which callers that want strict descendants have to
    // exclude.
    EXPECT_TRUE(deep->transform().isChildOf(deep->transform()));
    EXPECT_FALSE(x->transform().isChildOf(y->transform()));
}

}  // namespace
}  // namespace enginetest
