/*
 * Tests three widgets through the headless driver: sliders, scroll views and text input fields,
 * plus the UTF-8 helpers for editing text. Each fixture builds its widget by hand from images,
 * rects and texts and connects the parts, as a scene would. The slider and input field fixtures
 * also record what the widget reports, so tests can check both its state and its notices. Setters
 * are checked at once, while injected text and changed content sizes are checked after a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

class SliderTest : public enginetest::UiTest {
  protected:
    // The fill starts stretched over the whole 400 px gauge, and the slider then sizes it through
    // its anchors. Every notice lands in changes, in order.
    SliderTest() {
        Image* bg = imageAt("gauge", {540, 960}, {400, 40});
        slider = bg->gameObject().addComponent<Slider>();
        fill = RectTransform::create("fill", &bg->transform());
        fill->stretch();
        fill->gameObject().addComponent<Image>();
        slider->setFillRect(fill);
        slider->onValueChanged.add([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    RectTransform* fill;
    std::vector<float> changes;
};

TEST_F(SliderTest, FillFollowsTheValueWithinTheRange) {
    slider->setRange(0, 200);
    slider->setValue(50);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // 50 of 200 is a quarter, and a quarter of 400 px is 100.
    EXPECT_FLOAT_EQ(fill->size().x, 100);
    slider->setValue(500);
    EXPECT_FLOAT_EQ(slider->value(), 200);
    EXPECT_FLOAT_EQ(fill->size().x, 400);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(fill->size().x, 0);
    // Notices carry the clamped value: 500 is reported as 200 and -3 as 0.
    EXPECT_EQ(changes, (std::vector<float>{50, 200, 0}));
    slider->setValue(0);  // unchanged: no notice
    slider->setValueWithoutNotify(100);
    EXPECT_EQ(changes.size(), 3u);
    // The silent setter still moves the fill: 100 of 200 is half of the gauge.
    EXPECT_FLOAT_EQ(fill->size().x, 200);
}

TEST_F(SliderTest, FilledImageGetsTheFillAmount) {
    auto* img = fill->gameObject().getComponent<Image>();
    // The type is switched after the slider got its fill rect, so the slider has to notice it when
    // the value is set.
    img->setType(Image::Type::Filled);
    slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);
}

TEST_F(SliderTest, GaugesIgnoreTouchesInteractiveSlidersFollowThem) {
    // A slider is a plain gauge until it is made interactive, so this tap changes nothing.
    drv.tap({440, 960});
    EXPECT_TRUE(changes.empty());
    slider->setInteractable(true);
    drv.press({440, 960});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    drv.moveTo({700, 960});
    // The gauge spans x 340 to 740, so 700 is 360 of 400 px along.
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4);
    drv.release({700, 960});
}

class ScrollTest : public enginetest::UiTest {
  protected:
    // Content 1000 tall hangs from the top of a 400 tall view, so the offset runs from 0 to 600.
    // Inertia is off to keep the offsets after a drag exact.
    ScrollTest() {
        Image* view = imageAt("view", {540, 960}, {600, 400});
        scroll = view->gameObject().addComponent<ScrollRect>();
        scroll->setInertia(false);
        content = RectTransform::create("content", &view->transform());
        content->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->setContent(content);
    }
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollTest, ContentFollowsTheDragAndStopsAtItsEnds) {
    EXPECT_FLOAT_EQ(scroll->maxScrollOffset(), 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    drv.drag({540, 1100}, {540, 800});  // finger up 300: the list moves up 300
    EXPECT_NEAR(scroll->scrollOffset(), 300, 1e-3);
    // The normalized position is 1 at the top and 0 at the bottom, so 300 of 600 is the middle.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
    drv.drag({540, 1100}, {540, 300});  // far past the bottom
    EXPECT_NEAR(scroll->scrollOffset(), 600, 1e-3);
    drv.drag({540, 800}, {540, 1800});  // far past the top
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
}

TEST_F(ScrollTest, ShortContentCannotMoveAndShrinkingContentClamps) {
    scroll->setScrollOffset(600);
    content->setSizeDelta({0, 700});
    drv.step();
    // Content of 700 leaves only 300 to scroll, so the old offset of 600 is pulled back. Content
    // of 300 is shorter than the view and leaves 0.
    EXPECT_NEAR(scroll->scrollOffset(), 300, 1e-3);
    content->setSizeDelta({0, 300});
    drv.step();
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
    drv.drag({540, 1100}, {540, 800});
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
    // With nothing to scroll the position reads as the top, although there is no range to divide
    // by.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, AFlickCarriesOnAndComesToRest) {
    scroll->setInertia(true);
    drv.press({540, 1100});
    // Five moves of 20 px give the list a speed to carry on with after the release.
    for (int y = 1080; y >= 1000; y -= 20)
        drv.moveTo({540, float(y)});
    drv.release({540, 1000});
    const float atRelease = scroll->scrollOffset();
    drv.step(10);
    EXPECT_GT(scroll->scrollOffset(), atRelease);
    drv.step(600);
    // Exactly 0, not just small: the motion has to end. The limit below covers a flick that runs
    // into the end of the content.
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_LE(scroll->scrollOffset(), 600);
}

class InputFieldTest : public enginetest::UiTest {
  protected:
    // The field shows its contents in one text and its hint in another, both stretched over the
    // box. ended collects what each finished edit reports.
    InputFieldTest() {
        Image* box = imageAt("name", {540, 960}, {500, 80});
        field = box->gameObject().addComponent<InputField>();
        auto* textRt = RectTransform::create("Text", &box->transform());
        textRt->stretch();
        shown = textRt->gameObject().addComponent<Text>();
        auto* phRt = RectTransform::create("Placeholder", &box->transform());
        phRt->stretch();
        placeholder = phRt->gameObject().addComponent<Text>("이름을 입력하세요");
        field->setTextComponent(shown);
        field->setPlaceholder(placeholder);
        field->onEndEdit.add([this](const std::string& s) { ended.push_back(s); });
    }
    InputField* field;
    Text* shown;
    Text* placeholder;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKoreanCompositionShowsUntilCommitted) {
    // Typed without focus, so it is dropped.
    drv.type("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    drv.tap({540, 960});
    EXPECT_TRUE(field->focused());
    EXPECT_TRUE(drv.input().textInputWanted());

    drv.input().injectComposition("ㄷ");
    drv.step();
    // A syllable still being composed is shown and hides the placeholder, but is not part of
    // text() yet.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(shown->text(), "ㄷ");
    EXPECT_FALSE(placeholder->enabled());
    drv.input().injectComposition("달");
    drv.step();
    EXPECT_EQ(shown->text(), "달");
    drv.input().injectText("달");
    drv.input().injectComposition("ㄱ");
    // One frame brings both a committed syllable and the start of the next: text() holds the first
    // only, the display both.
    drv.step();
    EXPECT_EQ(field->text(), "달");
    EXPECT_EQ(shown->text(), "달ㄱ");
    drv.input().injectText("걀");
    drv.step();
    EXPECT_EQ(field->text(), "달걀");

    // Backspace takes one whole syllable.
    drv.input().injectKey(Key::Backspace);
    drv.step();
    EXPECT_EQ(field->text(), "달");

    drv.tap({540, 1600});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(drv.input().textInputWanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"달"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->setCharacterLimit(3);
    drv.tap({540, 960});
    drv.type("닭이알");
    drv.type("을");
    // Three syllables are nine bytes in UTF-8, so a limit in bytes would have cut after the first.
    // The fourth is dropped.
    EXPECT_EQ(field->text(), "닭이알");
    // Enter ends the edit and reports it, just as a press elsewhere does.
    drv.input().injectKey(Key::Enter);
    drv.step();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"닭이알"}));
}

// Counts are in characters: "달" is three bytes but one character, and popping it must take all
// three. A prefix longer than the string gives the whole string.
TEST(Utf8Test, LengthPrefixAndPop) {
    EXPECT_EQ(utf8Length("a달b"), 3);
    EXPECT_EQ(utf8Prefix("달걀농장", 2), "달걀");
    EXPECT_EQ(utf8Prefix("ab", 5), "ab");
    std::string s = "a달";
    utf8PopBack(s);
    EXPECT_EQ(s, "a");
}

}  // namespace
