// A canvas keeps what it found under it until the hierarchy changes; its draw list must still
// follow every change. And a list's signature tells apart any two lists that draw differently.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

// Compares whole draw lists by owner, so a stale, missing or misplaced entry fails the test.
class DrawListCacheTest : public enginetest::UiTest {
  protected:
    // Owners in drawing order, back to front, from a freshly requested list. An image that does
    // not draw has no entry at all.
    std::vector<const Component*> owners() {
        std::vector<const Component*> out;
        for (const DrawCommand& c : RenderService::get().buildDrawList().commands)
            out.push_back(c.owner);
        return out;
    }
};

TEST_F(DrawListCacheTest, TheListFollowsEveryChangeOfTheHierarchy) {
    Image* a = imageAt("a", {300, 300}, {100, 100});
    Image* b = imageAt("b", {600, 600}, {100, 100});
    EXPECT_EQ(owners(), (std::vector<const Component*>{a, b}));

    // Drawing goes parent, then its children, then the next sibling: c is made last but comes
    // before b.
    Image* c = imageAt("c", {800, 800}, {50, 50}, &a->transform());
    EXPECT_EQ(owners(), (std::vector<const Component*>{a, c, b})) << "made under a";
    // Switching a off hides its child c as well, though c itself stays active.
    a->gameObject().setActive(false);
    EXPECT_EQ(owners(), (std::vector<const Component*>{b})) << "a switched off";
    a->gameObject().setActive(true);
    // Only the graphic component goes off here; b's object stays active.
    b->setEnabled(false);
    EXPECT_EQ(owners(), (std::vector<const Component*>{a, c})) << "b's graphic disabled";
    b->setEnabled(true);
    // b is already last, so this call leaves the order alone; moving a behind it gives b, a, and c
    // travels along with its parent.
    b->transform().setAsLastSibling();
    a->transform().setAsLastSibling();
    EXPECT_EQ(owners(), (std::vector<const Component*>{b, a, c})) << "reordered";
    c->transform().setParent(&b->transform());
    EXPECT_EQ(owners(), (std::vector<const Component*>{b, c, a})) << "c moved under b";
    // Destroying b takes its new child c with it. The list is read after a full frame.
    GameObject::destroy(&b->gameObject());
    drv.step();
    EXPECT_EQ(owners(), (std::vector<const Component*>{a})) << "b and c destroyed";

    // Moving a widget moves its quad, though nothing in the hierarchy changed.
    const float x0 = RenderService::get().buildDrawList().vertices[0].position.x;
    // Only a is left, so vertex 0 is one of its corners, and 40 canvas units are 40 screen pixels.
    a->rectTransform().setAnchoredPosition(a->rectTransform().anchoredPosition() + Vec2{40, 0});
    EXPECT_NEAR(RenderService::get().buildDrawList().vertices[0].position.x, x0 + 40, 1e-3f);
}

TEST_F(DrawListCacheTest, TheSignatureChangesWithAnythingThatShows) {
    Image* img = imageAt("img", {300, 300}, {100, 100});
    RectTransform* label = RectTransform::create("label", &canvas->transform());
    Text* text = label->gameObject().addComponent<Text>("골드 1", 32);
    const auto sig = [] { return RenderService::get().buildDrawList().signature(); };
    // Every sig() call asks for the list anew, so equal signatures mean that the value depends on
    // what is drawn and not on how often it was asked for.
    const std::uint64_t base = sig();
    EXPECT_EQ(sig(), base) << "the same frame again";

    // One visible change and the step that takes it back exactly.
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Vec2 at = img->rectTransform().anchoredPosition();
    const std::vector<Change> changes = {
        {"moved by a pixel",
         [&] {
             img->rectTransform().setAnchoredPosition(at + Vec2{1, 0});
         },
         [&] { img->rectTransform().setAnchoredPosition(at); }},
        {"faded",
         [&] {
             img->setColor({1, 1, 1, 0.5f});
         },
         [&] { img->setColor(Color::white()); }},
        {"new text", [&] { text->setText("골드 2"); }, [&] { text->setText("골드 1"); }},
        {"text colour", [&] { text->setColor(Color::red()); },
         [&] {
             // Has to equal the colour a new Text starts with, or the undone check fails.
             text->setColor({0.2f, 0.2f, 0.2f, 1});
         }},
        {"hidden", [&] { img->gameObject().setActive(false); },
         [&] { img->gameObject().setActive(true); }},
    };
    // Each change is undone before the next is applied, so every one is measured against the same
    // base. "골드 1" and "골드 2" have equal length, so the signature has to depend on the characters
    // themselves.
    for (const Change& c : changes) {
        c.apply();
        EXPECT_NE(sig(), base) << c.what;
        c.undo();
        EXPECT_EQ(sig(), base) << c.what << ", undone";
    }
}

}  // namespace
