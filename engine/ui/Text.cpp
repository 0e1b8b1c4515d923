#include "engine/ui/Text.h"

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

void Text::populate(UiDrawContext& ctx) {
    if (text_.empty()) return;
    TextStyle s = style();
    if (s.color.a <= 0) return;
    s.size *= ctx.screenScale;
    s.outlineWidth *= ctx.screenScale;
    s.shadowOffset = s.shadowOffset * ctx.screenScale;
    TextDraw td{text_, s, screenCorners()};
    ctx.list.texts.push_back(std::move(td));
    DrawCommand& cmd = ctx.list.commands.emplace_back();
    cmd.source = DrawSource::Text;
    cmd.text = static_cast<int>(ctx.list.texts.size() - 1);
    cmd.color = s.color;
    const auto& c = ctx.list.texts.back().corners;
    cmd.drawnSize = {(c[1] - c[0]).length(), (c[3] - c[0]).length()};
}

}  // namespace engine
