#pragma once
// Small helpers that place widgets, in canvas units (y up).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace toolkit {
class BackBtnUI;
}

namespace ui::views {

inline constexpr engine::Color kBrown{0.36f, 0.24f, 0.13f, 1};
inline constexpr engine::Color kCream{1, 0.97f, 0.9f, 1};
inline constexpr engine::Color kOutline{0.2f, 0.13f, 0.06f, 1};

// A widget at an anchor of its parent.
engine::RectTransform* widget(const std::string& name, engine::RectTransform* parent,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              engine::Vec2 pivot = {0.5f, 0.5f});
// A widget centred on its parent's centre.
inline engine::RectTransform* centred(const std::string& name, engine::RectTransform* parent,
                                      engine::Vec2 position, engine::Vec2 size) {
    return widget(name, parent, {0.5f, 0.5f}, position, size);
}
// Stretched over the parent, inset by the margins.
engine::RectTransform* stretched(const std::string& name, engine::RectTransform* parent,
                                 float inset = 0);

// A sprite; pictures keep their shape unless stretched (panels, buttons).
engine::Image* image(engine::RectTransform* rt, const std::string& sprite,
                     bool catchesTouches = false, bool keepShape = true);
// A plain coloured rect.
engine::Image* solid(engine::RectTransform* rt, engine::Color color, bool catchesTouches = false);
engine::Text* label(engine::RectTransform* rt, const std::string& text, float size,
                    engine::Color color = kBrown,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A white label with a dark shadow, for buttons and pictures.
engine::Text* shadowed(engine::RectTransform* rt, const std::string& text, float size);

// A button with a stretched face; the action is dropped once the owner is gone.
engine::Button* button(const std::string& name, engine::RectTransform* parent,
                       engine::Vec2 position, engine::Vec2 size, const std::string& face,
                       std::function<void()> onClick, const engine::Object* owner);

// Puts the panel on the back-key stack while it is shown: the device's back key (Escape on the
// desktop) clicks its close button, or runs `back` for a panel without one.
toolkit::BackBtnUI* closedByBackKey(engine::RectTransform* panel, engine::Button* close);
toolkit::BackBtnUI* closedByBackKey(engine::RectTransform* panel, std::function<void()> back,
                                    const engine::Object* owner);

}  // namespace ui::views
