/*
 * Routes the first touch to the widgets under it, once per frame in the Input phase. When a touch
 * begins, process() ray casts the canvases and searches up from the top hit for a press handler
 * and a drag handler; later frames send to those two, wherever the finger goes. tracking_ marks a
 * touch whose start was seen, dragging_ one that has moved past the threshold. Callbacks may
 * disable or destroy a handler, so handlerOf() checks it again before it is called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {
PointerHandler* handlerOf(Component* c) {
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

// The nearest match wins: a label that accepts no press passes it to the button above it. A null
// start finds nothing.
template <class Pred>
Component* findUp(GameObject* from, Pred accepts) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (auto& c : go.components())
            if (PointerHandler* h = handlerOf(c.get()); h && accepts(*h)) return c.get();
    }
    return nullptr;
}
}  // namespace

Component* findPressHandler(GameObject* from) {
    return findUp(from, [](PointerHandler& h) { return h.acceptsPress(); });
}
Component* findDragHandler(GameObject* from) {
    return findUp(from, [](PointerHandler& h) { return h.acceptsDrag(); });
}

EventSystem::EventSystem(Engine& engine) {
    engine.service<Input>();  // its hook first: touches are fresh when process() runs
    engine.addHook(FramePhase::Input, [this] { process(); });
}

EventSystem& EventSystem::get() {
    return Engine::current().service<EventSystem>();
}

std::vector<RaycastHit> EventSystem::raycastAll(Vec2 p) const {
    std::vector<RaycastHit> hits;
    RenderService* rs = Engine::current().findService<RenderService>();
    if (!rs) return hits;
    std::vector<Canvas*> canvases;
    for (Canvas* c : rs->canvases())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // Top canvas first.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        // Descending in both keys, with the later created canvas on top among equals: orders 5, 0,
        // 5 become the newer 5, the older 5, then 0.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->creationIndex() > b->creationIndex();
    });
    for (Canvas* c : canvases) {
        c->follow();
        const std::size_t start = hits.size();
        c->forEachGraphic([&](Graphic& g, const std::optional<ScreenRect>& clip) {
            if (!g.raycastTarget()) return;
            if (clip && !clip->contains(p)) return;
            if (g.containsScreenPoint(p)) hits.push_back({&g, &g.gameObject()});
        });
        // The walk yields the bottom graphic first. Reversing just this canvas's part puts its top
        // graphic in front and leaves the hits of higher canvases ahead of it.
        std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(start), hits.end());
    }
    return hits;
}

bool EventSystem::isPointerOverUI(Vec2 p) const {
    return !raycastAll(p).empty();
}

bool EventSystem::isPointerOverUI() const {
    return isPointerOverUI(Engine::current().service<Input>().pointerPosition());
}

GameObject* EventSystem::pressedObject() const {
    Component* c = press_.get();
    return c ? &c->gameObject() : nullptr;
}

GameObject* EventSystem::draggedObject() const {
    // drag_ is already chosen when the touch begins, so it counts only once the drag has started.
    Component* c = dragging_ ? drag_.get() : nullptr;
    return c ? &c->gameObject() : nullptr;
}

void EventSystem::setSelected(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before deactivate(), so that a nested call with the same object returns at the check
    // above.
    selected_ = go;
    if (old)
        if (auto* f = old->getComponent<InputField>()) f->deactivate();
}

void EventSystem::process() {
    Input& in = Engine::current().service<Input>();
    const std::optional<Touch> t = in.firstTouch();
    if (!t) {
        // The touch vanished without an end we saw: let go quietly.
        if (tracking_) {
            if (PointerHandler* h = handlerOf(press_.get()))
                h->handlePointerUp({lastPos_, pressPos_, {}, 0});
            if (PointerHandler* h = dragging_ ? handlerOf(drag_.get()) : nullptr)
                h->handleEndDrag({lastPos_, pressPos_, {}, 0});
        }
        tracking_ = dragging_ = touchOverUI_ = false;
        press_.reset();
        drag_.reset();
        return;
    }
    // When a touch begins, pressPos_ and lastPos_ still belong to the touch before, so that branch
    // overwrites both fields made from them.
    PointerEvent ev{t->position, pressPos_, t->position - lastPos_, t->fingerId};

    if (t->phase == TouchPhase::Began) {
        tracking_ = true;
        dragging_ = false;
        pressPos_ = lastPos_ = t->position;
        ev.pressPosition = pressPos_;
        ev.delta = {};
        const auto hits = raycastAll(t->position);
        touchOverUI_ = !hits.empty();
        GameObject* top = hits.empty() ? nullptr : hits.front().object;
        // The two may differ: a button can take the press while a parent that accepts drags waits
        // for the finger to move.
        press_ = findPressHandler(top);
        drag_ = findDragHandler(top);
        Engine::current().log().debug(
            "pointer down at (" + std::to_string(int(std::lround(t->position.x))) + ", " +
            std::to_string(int(std::lround(t->position.y))) + ") on " +
            (top ? "UI '" + top->name() + "'" : std::string("the field")));
        // A press anywhere but the focused field ends its edit.
        GameObject* pressedGo = pressedObject();
        // Done before handlePointerDown(), so the old edit is closed before the pressed widget
        // reacts.
        if (selected_ && selected_.get() != pressedGo) setSelected(nullptr);
        if (PointerHandler* h = handlerOf(press_.get())) h->handlePointerDown(ev);
        return;
    }
    // A touch whose beginning was not seen has no handlers and is ignored until it is gone.
    if (!tracking_) return;

    const bool ended = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    // Measured from the press point, so slow steps add up: with a threshold of 10, steps of 4 in
    // one direction start the drag on the third.
    if (!dragging_ && drag_ && (t->position - pressPos_).length() >= dragThreshold_) {
        dragging_ = true;
        // Someone else takes the touch: the press ends without a click.
        if (press_ && press_.get() != drag_.get()) {
            // Skipped when one component handles both: it keeps its press and can still be clicked
            // after the drag.
            if (PointerHandler* h = handlerOf(press_.get())) h->handlePointerUp(ev);
            press_.reset();
        }
        if (PointerHandler* h = handlerOf(drag_.get())) h->handleBeginDrag(ev);
    }
    // A touch may end at a new position without a Moved phase; that last step still reaches the
    // handler before handleEndDrag().
    if (dragging_ && (t->phase == TouchPhase::Moved || (ended && ev.delta.length() > 0)))
        if (PointerHandler* h = handlerOf(drag_.get())) h->handleDrag(ev);
    lastPos_ = t->position;

    if (!ended) return;
    if (dragging_)
        if (PointerHandler* h = handlerOf(drag_.get())) h->handleEndDrag(ev);
    if (PointerHandler* h = handlerOf(press_.get())) {
        h->handlePointerUp(ev);
        // A canceled touch gets its release but no click.
        if (t->phase == TouchPhase::Ended) {
            // The click needs the release to lead to the same press handler. Sliding onto another
            // child of the same button still counts, sliding off it does not.
            const auto hits = raycastAll(t->position);
            Component* over = findPressHandler(hits.empty() ? nullptr : hits.front().object);
            // The up handler may have turned itself off; a click needs it still there.
            if (over == press_.get() && handlerOf(press_.get())) h->handleClick(ev);
        }
    }
    tracking_ = dragging_ = false;
    press_.reset();
    drag_.reset();
    // touchOverUI_ stays set through the frame the touch ends in.
}

}  // namespace engine
