/*
 * Builds widgets in two steps: a RectTransform is created under a parent, then drawing or input
 * components are added to its game object. The larger helpers reuse the smaller ones, so button
 * goes through centred and image, and shadowed through label. No state is kept here; each helper
 * hands back the piece it made so that the caller can adjust or bind it.
 */
#include "ui/views/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "toolkit/input/BackBtnSystem.h"

namespace ui::views {

engine::RectTransform* widget(const std::string& name, engine::RectTransform* parent,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              engine::Vec2 pivot) {
    auto* rt = engine::RectTransform::create(name, parent);
    // The same anchor is passed twice, so the widget hangs from one point and keeps its given size
    // when the parent's size changes. With anchor {0.5, 1} and position {0, -100}, its pivot lies
    // 100 units below the middle of the parent's top edge.
    rt->set(anchor, anchor, pivot, position, size);
    return rt;
}

engine::RectTransform* stretched(const std::string& name, engine::RectTransform* parent,
                                 float inset) {
    auto* rt = engine::RectTransform::create(name, parent);
    rt->stretch(inset, inset, inset, inset);
    return rt;
}

engine::Image* image(engine::RectTransform* rt, const std::string& sprite, bool catchesTouches,
                     bool keepShape) {
    auto* img = rt->gameObject().addComponent<engine::Image>(engine::Sprite::load(sprite));
    img->setPreserveAspect(keepShape);
    // Set both ways on purpose: a decorative picture left as a touch target could take presses
    // meant for a button beneath it.
    img->setRaycastTarget(catchesTouches);
    return img;
}

engine::Image* solid(engine::RectTransform* rt, engine::Color color, bool catchesTouches) {
    auto* img = rt->gameObject().addComponent<engine::Image>();
    img->setColor(color);
    img->setRaycastTarget(catchesTouches);
    return img;
}

engine::Text* label(engine::RectTransform* rt, const std::string& text, float size,
                    engine::Color color, engine::TextAlign align) {
    auto* t = rt->gameObject().addComponent<engine::Text>(text, size);
    t->setColor(color);
    t->setAlignment(align);
    // With wrapping off, a long text is fitted by shrinking rather than by breaking into lines, so
    // the size passed in is the largest it is drawn at.
    t->setWrap(false);
    t->setBold(true);
    // A label never spills out of its box: a long number or line is drawn smaller instead.
    t->setShrinkToFit(true);
    return t;
}

engine::Text* shadowed(engine::RectTransform* rt, const std::string& text, float size) {
    engine::Text* t = label(rt, text, size, engine::Color::white());
    // A drop shadow rather than an outline: the outlined faces draw stray strokes.
    t->setShadow({kOutline.r, kOutline.g, kOutline.b, 0.6f}, {2, -3});
    return t;
}

engine::Button* button(const std::string& name, engine::RectTransform* parent,
                       engine::Vec2 position, engine::Vec2 size, const std::string& face,
                       std::function<void()> onClick, const engine::Object* owner) {
    engine::RectTransform* rt = centred(name, parent, position, size);
    // The face takes touches, being the only graphic added here for the button to be pressed on,
    // and gives up its shape to fill the whole size.
    image(rt, face, true, false);
    auto* b = rt->gameObject().addComponent<engine::Button>();
    b->onClick.add(std::move(onClick), owner);
    return b;
}

toolkit::BackBtnUI* closedByBackKey(engine::RectTransform* panel, engine::Button* close) {
    auto* back = panel->gameObject().addComponent<toolkit::BackBtnUI>();
    back->disableBtn = close;
    return back;
}

toolkit::BackBtnUI* closedByBackKey(engine::RectTransform* panel, std::function<void()> onBack,
                                    const engine::Object* owner) {
    auto* back = panel->gameObject().addComponent<toolkit::BackBtnUI>();
    // Binds the callback together with its owner, as button does, and leaves disableBtn unset.
    back->disableCall.add(std::move(onBack), owner);
    return back;
}

}  // namespace ui::views
