/*
 * One cursor walks the three groups in order, so each shown row starts where the one before it
 * ended, and the content is sized from the distance walked. rectResize opens a time window that
 * update spends frame by frame. setRect and removeRect only edit the lists, so rows move at the
 * next layout pass.
 */
#include "toolkit/layout/ScrollParent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace toolkit {

std::vector<engine::Ref<engine::RectTransform>>* ScrollParent::group(AlignmentType aligment) {
    switch (aligment) {
        case AlignmentType::Top:
            return &rectListTop;
        case AlignmentType::Mid:
            return &rectListMid;
        case AlignmentType::Bot:
            return &rectListBot;
    }
    return nullptr;
}

void ScrollParent::setRect(engine::RectTransform* rect, AlignmentType aligment) {
    auto* list = group(aligment);
    if (!list || !rect) return;
    if (std::find(list->begin(), list->end(), rect) == list->end()) list->emplace_back(rect);
}

void ScrollParent::removeRect(engine::RectTransform* rect, AlignmentType aligment) {
    auto* list = group(aligment);
    if (!list || !rect) return;
    auto it = std::find(list->begin(), list->end(), rect);
    if (it != list->end()) list->erase(it);
}

void ScrollParent::rectResize(float time) {
    // A shorter request changes nothing: with 0.5 s left, asking for 0.2 neither cuts the window
    // nor skips a frame.
    if (time < updateTime) return;
    updateTime = time;
    updatePause = true;
}

void ScrollParent::update() {
    if (updatePause) {
        updatePause = false;
        return;
    }
    // Tested before the subtraction, so the pass that ends the window still runs: with 0.01 left
    // and a 0.02 s frame, rows are placed once more and the window rests at -0.01.
    if (updateTime < 0) return;
    updateTime -= engine::time().deltaTime;
    layout();
}

void ScrollParent::layout() {
    engine::Vec2 at{0, 0};
    const bool vertical = axisType == Axis2DType::Vertical;
    for (auto* list : {&rectListTop, &rectListMid, &rectListBot})
        for (auto& ref : *list) {
            engine::RectTransform* rt = ref.get();
            if (!rt || !rt->gameObject().activeSelf()) continue;  // hidden rows take no room
            rt->setAnchoredPosition(at);
            const engine::Vec3 scale = rt->transform().localScale();
            if (vertical)
                at.y -= rt->rect().height * scale.y;
            else
                at.x += rt->rect().width * scale.x;
        }
    // Vertical positions run downwards, so at.y is zero or less for ordinary sizes: two rows of
    // height 100 at scale 1 sit at 0 and -100, at.y ends at -200, and the content height is 300 +
    // 200 = 500.
    if (engine::RectTransform* content = contentRect.get())
        content->setSizeDelta(vertical ? engine::Vec2{0, kExtraRoom - at.y}
                                       : engine::Vec2{at.x + kExtraRoom, 0});
}

}  // namespace toolkit
