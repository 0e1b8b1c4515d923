/*
 * Turns anchors, pivot and size delta into a rect and a local position. Sizes are computed on
 * demand, climbing through parents until a canvas or a parent without a RectTransform ends the
 * chain, while positions are stored in the Transform. Because of that, a setter that alters the
 * layout must record the anchored positions of the subtree first, make the change, then place
 * everything again. Lookups of parent and canvas are cached by scene generation.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
RectTransform* rectOf(Transform* t) {
    return t ? t->gameObject().getComponent<RectTransform>() : nullptr;
}

// Goes down through children that have a RectTransform; one without it is skipped together with
// everything below it.
void collectSubtree(RectTransform& rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (Transform* ch : rt.transform().children())
        if (RectTransform* c = rectOf(ch)) {
            out.emplace_back(c, c->anchoredPosition());
            collectSubtree(*c, out);
        }
}
}  // namespace

RectTransform* RectTransform::create(std::string name, Transform* parent) {
    GameObject* go = GameObject::create(std::move(name), parent);
    RectTransform* rt = go->addComponent<RectTransform>();
    rt->place({0, 0});
    return rt;
}

RectTransform* RectTransform::create(std::string name, RectTransform* parent) {
    return create(std::move(name), parent ? &parent->transform() : nullptr);
}

RectTransform* RectTransform::of(GameObject& go) {
    if (auto* rt = go.getComponent<RectTransform>()) return rt;
    return go.addComponent<RectTransform>();
}

void RectTransform::awake() {}

namespace {
// A canvas root is its reference size around its centre, set up or not (the scene builder lays
// out children before the canvas wakes).
Rect canvasRect(const Canvas& c) {
    const Vec2 s = c.referenceSize();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}
}  // namespace

// rect() climbs the parents on each call, so the component lookups are kept until the hierarchy
// generation moves on.
const RectTransform::Links& RectTransform::links() const {
    const std::uint64_t gen = Engine::current().scenes().generation();
    if (links_.generation != gen) {
        Transform* p = transform().parent();
        links_.ownCanvas = gameObject().getComponent<Canvas>();
        links_.parentCanvas = p ? p->gameObject().getComponent<Canvas>() : nullptr;
        links_.parentRect = rectOf(p);
        links_.generation = gen;
    }
    return links_;
}

// A canvas on the parent wins over its RectTransform. With neither, the rect is empty and the
// anchors fall on the parent's origin.
Rect RectTransform::parentLayoutRect() const {
    const Links& l = links();
    if (l.parentCanvas) return canvasRect(*l.parentCanvas);
    if (l.parentRect) return l.parentRect->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = links().ownCanvas) return canvasRect(*c);
    const Rect p = parentLayoutRect();
    // The anchors take a share of the parent and sizeDelta is added: parent width 400, anchors 0
    // to 1 and delta -20 give 380, and with pivot 0.5 x is -190.
    const Vec2 size{(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x,
                    (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorRef(const Rect& p) const {
    if (links().ownCanvas) return {};
    // For a parent from -200 to 200 and anchors 0.25 and 0.75, lo is -100 and hi is 100; pivot 0.5
    // picks 0 between them.
    const Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    const Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 lp = transform().localPosition();
    const Vec2 ref = anchorRef(parentLayoutRect());
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::place(Vec2 anchored) {
    const Vec2 ref = anchorRef(parentLayoutRect());
    const Vec3 lp = transform().localPosition();
    // The inverse of anchoredPosition(); z is kept, since layout works in x and y alone.
    transform().setLocalPosition({ref.x + anchored.x, ref.y + anchored.y, lp.z});
}

void RectTransform::applyKeepingChildren(const std::function<void()>& change) {
    // Must be read before the change, as it is derived from the local position and the old anchor
    // point. If a centred parent grows from 100 to 200 wide, a child anchored at its right edge
    // with offset -10 moves from 40 to 90.
    const Vec2 own = anchoredPosition();
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    collectSubtree(*this, kept);
    change();
    place(own);
    for (auto& [rt, pos] : kept)
        rt->place(pos);
}

void RectTransform::setAnchorMin(Vec2 a) {
    applyKeepingChildren([&] { anchorMin_ = a; });
}
void RectTransform::setAnchorMax(Vec2 a) {
    applyKeepingChildren([&] { anchorMax_ = a; });
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    applyKeepingChildren([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vec2 p) {
    applyKeepingChildren([&] { pivot_ = p; });
}
void RectTransform::setSizeDelta(Vec2 s) {
    applyKeepingChildren([&] { sizeDelta_ = s; });
}
void RectTransform::setAnchoredPosition(Vec2 p) {
    place(p);
}

void RectTransform::set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta) {
    // As in applyKeepingChildren(), but the object's own position comes from the caller instead of
    // being kept.
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    collectSubtree(*this, kept);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    place(anchoredPosition);
    for (auto& [rt, pos] : kept)
        rt->place(pos);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    // Offsets from the parent's edges: size shrinks by both margins, the pivot shifts by their
    // difference.
    const Vec2 size{-(left + right), -(bottom + top)};
    // With pivot 0.5, left 10 and right 30, x is 5 - 15 = -10 and the width delta is -40. In a
    // parent from -100 to 100 the rect then runs from -90 to 70.
    const Vec2 pos{left * (1 - pivot_.x) - right * pivot_.x,
                   bottom * (1 - pivot_.y) - top * pivot_.y};
    set({0, 0}, {1, 1}, pivot_, pos, size);
}

void RectTransform::setSize(Vec2 size) {
    const Rect p = parentLayoutRect();
    // The part of the size that the anchors already supply: for a wanted width of 200 under full
    // stretch in a 300 wide parent, sizeDelta becomes -100.
    const Vec2 stretchPart{(anchorMax_.x - anchorMin_.x) * p.width,
                           (anchorMax_.y - anchorMin_.y) * p.height};
    setSizeDelta(size - stretchPart);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    // The rect is relative to the pivot, which is the object's local origin, so the matrix applies
    // directly.
    const Affine2D m = transform().localToWorld();
    return {m.apply({r.x, r.y, 0}), m.apply({r.x, r.y + r.height, 0}),
            m.apply({r.x + r.width, r.y + r.height, 0}), m.apply({r.x + r.width, r.y, 0})};
}

}  // namespace engine
