#pragma once
// A UTF-8 string laid out in its RectTransform: size, colour, alignment, wrapping at the rect's
// width, optional outline and shadow. Korean by default (the default font is NanumGothic).
// Unlike images, texts do not catch the pointer unless asked (setRaycastTarget(true)), so labels
// never block a button or the field below.
#include <string>

#include "engine/render/RenderService.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text();
    explicit Text(std::string text, float fontSize = 36) : Text() {
        text_ = std::move(text);
        style_.size = fontSize;
    }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return style_.size; }
    void setFontSize(float s) { style_.size = s; }
    TextAlign alignment() const { return style_.align; }
    void setAlignment(TextAlign a) { style_.align = a; }
    bool wrap() const { return style_.wrap; }
    void setWrap(bool on) { style_.wrap = on; }
    const std::string& font() const { return style_.font; }
    void setFont(std::string f) { style_.font = std::move(f); }
    bool bold() const { return style_.bold; }
    void setBold(bool on) { style_.bold = on; }
    void setOutline(Color c, float width) {
        style_.outlineColor = c;
        style_.outlineWidth = width;
    }
    void setShadow(Color c, Vec2 offset) {
        style_.shadowColor = c;
        style_.shadowOffset = offset;
    }
    void setLineSpacing(float s) { style_.lineSpacing = s; }
    // Shrinks the font, down to minScale of its size, where the text would overflow its rect
    // (wider, or taller when it wraps); off by default.
    void setShrinkToFit(bool on, float minScale = 0.5f) {
        shrinkToFit_ = on;
        minFitScale_ = minScale;
    }
    bool shrinkToFit() const { return shrinkToFit_; }
    // The font size it is drawn at: fontSize(), or less where it shrinks to fit.
    float fittedFontSize();
    // The style as drawn (colour and tint applied); the colour lives in Graphic::color.
    TextStyle style() const;

    // Size the text wants in canvas units (wrapped at the rect's width when wrapping).
    Vec2 preferredSize();

    void populate(UiDrawContext& ctx) override;

  private:
    std::string text_;
    TextStyle style_;
    bool shrinkToFit_ = false;
    float minFitScale_ = 0.5f;
    // The last fit worked out, and what it was worked out for.
    struct Fit {
        std::string text;
        TextStyle style;
        Vec2 box;
        float size = 0;
    };
    Fit fit_;
};

}  // namespace engine
