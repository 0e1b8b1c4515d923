/*
 * Measures a string and queues it for drawing. populate() takes the tinted style, swaps in the
 * fitted size, scales its lengths to the screen and appends the text with a command that refers to
 * it by index.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() {
    raycastTarget_ = false;
    color_ = {0.2f, 0.2f, 0.2f, 1};  // dark grey: readable on the light panels
}

TextStyle Text::style() const {
    TextStyle s = style_;
    s.color = drawColor();
    return s;
}

Vec2 Text::preferredSize() {
    const float wrapWidth = style_.wrap ? rectTransform().rect().width : 0;
    return RenderService::get().measureText(text_, style_, wrapWidth);
}

float Text::fittedFontSize() {
    if (!shrinkToFit_ || text_.empty()) return style_.size;
    const Rect r = rectTransform().rect();
    const Vec2 box{r.width, r.height};
    // Measuring is repeated only when the text, style or box differs from the last fit.
    if (fit_.text == text_ && fit_.style == style_ && fit_.box == box) return fit_.size;
    TextStyle probe = style_;
    const float least = style_.size * minFitScale_;
    for (int step = 0; step < 8 && box.x > 0 && box.y > 0; ++step) {
        const Vec2 m = RenderService::get().measureText(text_, probe, style_.wrap ? box.x : 0);
        // The tighter direction decides: a 200 wide line in a 100 wide box gives 0.5, so size 40
        // is tried next at 20, never below the least size. Eight rounds at most.
        const float k = std::min(m.x > 0 ? box.x / m.x : 1.0f, m.y > 0 ? box.y / m.y : 1.0f);
        if (k >= 1 || probe.size <= least) break;
        // Glyphs do not scale exactly with the size, and wrapping moves: a little more, again.
        probe.size = std::max(least, probe.size * std::min(k, 0.97f));
    }
    fit_ = {text_, style_, box, probe.size};
    return probe.size;
}

void Text::populate(UiDrawContext& ctx) {
    if (text_.empty()) return;
    TextStyle s = style();
    s.size = fittedFontSize();
    if (s.color.a <= 0) return;
    s.size *= ctx.screenScale;
    s.outlineWidth *= ctx.screenScale;
    s.shadowOffset = s.shadowOffset * ctx.screenScale;
    TextDraw td{text_, s, screenCorners()};
    ctx.list.texts.push_back(std::move(td));
    DrawCommand& cmd = ctx.list.commands.emplace_back();
    cmd.source = DrawSource::Text;
    // Taken after the push, so it is the index of the text just added.
    cmd.text = static_cast<int>(ctx.list.texts.size() - 1);
    cmd.color = s.color;
    const auto& c = ctx.list.texts.back().corners;
    // Lengths of the two edges meeting at corner 0, so rotation does not distort them.
    cmd.drawnSize = {(c[1] - c[0]).length(), (c[3] - c[0]).length()};
}

}  // namespace engine
