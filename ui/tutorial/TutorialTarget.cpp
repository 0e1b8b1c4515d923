/*
 * Works out where the hand points and which rectangle stays open to touch. findPointTarget hands a
 * scene's targets, in order, to the finders for chickens, eggs, pairs or buttons, and the first
 * that succeeds fills the result. The field finders read the pools' active lists and convert world
 * positions through the main camera, while the button finder searches the loaded scenes and
 * converts through the button's canvas. Nothing is kept between calls, so a caller asks again to
 * follow a moving target.
 */
#include "ui/tutorial/TutorialTarget.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/field/FieldLayout.h"
#include "toolkit/pool/PoolingSystem.h"

namespace ui {

namespace {

namespace field = farm::field;

// The free field in screen pixels: field steps let the player touch all of it.
constexpr engine::Vec2 kFieldMin{(field::kFieldLeft + field::kScreenHalfWidth) * 100,
                                 (field::kScreenHalfHeight - field::kFieldTop) * 100};
// World y grows upwards and screen y downwards, so the field's bottom edge gives the larger y and
// belongs in the maximum. One world unit is 100 pixels.
constexpr engine::Vec2 kFieldMax{(field::kFieldRight + field::kScreenHalfWidth) * 100,
                                 (field::kScreenHalfHeight - field::kFieldBottom) * 100};
// Room around a button, so a finger on its edge still reaches it.
constexpr float kButtonMargin = 12;

// Without a main camera the result is a default Vec2, and the finders still report their target as
// found.
engine::Vec2 screenOf(engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->worldToScreen(world) : engine::Vec2{};
}

template <class T>
std::vector<T*> onField(const toolkit::PoolRef<T>& pool) {
    const auto* p = pool.get();
    return p ? p->getActiveList() : std::vector<T*>{};
}

// Writes to out only after both the button and its canvas are found, so a failed try leaves
// nothing behind for the next target.
bool buttonTarget(const std::string& name, PointTarget& out) {
    engine::Button* found = nullptr;
    engine::Engine::current().scenes().forEachLoaded([&](engine::GameObject& go) {
        // The scan isn't stopped at a match; the found check makes the remaining calls do nothing,
        // so the first usable button wins.
        if (found || go.name() != name || !go.activeInHierarchy()) return;
        if (auto* b = go.getComponent<engine::Button>();
            b && b->isActiveAndEnabled() && b->interactable())
            found = b;
    });
    if (!found) return false;
    engine::Canvas* canvas = found->gameObject().getComponentInParent<engine::Canvas>();
    if (!canvas) return false;
    const auto corners = engine::RectTransform::of(found->gameObject())->worldCorners();
    // Both bounds start from a real corner; starting from zero would stretch the box to the
    // screen's origin. With x from 400 to 680 the hand points at 540 and the hole runs from 388 to
    // 692.
    engine::Vec2 lo = canvas->worldToScreen(corners[0]), hi = lo;
    for (const engine::Vec3& c : corners) {
        const engine::Vec2 p = canvas->worldToScreen(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out.kind = PointTarget::Kind::Button;
    out.name = name;
    out.point = (lo + hi) * 0.5f;
    out.holeMin = lo - engine::Vec2{kButtonMargin, kButtonMargin};
    out.holeMax = hi + engine::Vec2{kButtonMargin, kButtonMargin};
    return true;
}

void onTheField(PointTarget& out) {
    out.holeMin = kFieldMin;
    out.holeMax = kFieldMax;
}

// A chicken the player can take: not held, not merging.
bool free(const farm::Merge_Chicken& c) {
    return c.nowState != farm::ChickenState::Select && !c.IsMerging();
}

bool chickenTarget(PointTarget& out, const farm::FieldPools& field) {
    for (farm::Merge_Chicken* c : onField(field.chickens)) {
        if (!free(*c)) continue;
        out.kind = PointTarget::Kind::Chicken;
        out.name = c->MergeTag();
        out.point = screenOf(c->transform().position());
        onTheField(out);
        return true;
    }
    return false;
}

bool eggTarget(PointTarget& out, const farm::FieldPools& field) {
    for (farm::Egg* e : onField(field.eggs)) {
        if (e->IsPutining()) continue;
        out.kind = PointTarget::Kind::Egg;
        out.name = e->EggTag();
        out.point = screenOf(e->transform().position());
        onTheField(out);
        return true;
    }
    return false;
}

// Takes the first match in pool order. Because j starts after i, no chicken pairs with itself:
// with free chickens of levels 1, 2, 1 the drag goes from the first to the third.
bool pairTarget(PointTarget& out, const farm::FieldPools& field) {
    const std::vector<farm::Merge_Chicken*> chickens = onField(field.chickens);
    for (std::size_t i = 0; i < chickens.size(); ++i) {
        if (!free(*chickens[i])) continue;
        for (std::size_t j = i + 1; j < chickens.size(); ++j) {
            if (!free(*chickens[j]) || chickens[j]->MergeLv() != chickens[i]->MergeLv()) continue;
            out.kind = PointTarget::Kind::Pair;
            out.name = chickens[i]->MergeTag();
            out.point = screenOf(chickens[i]->transform().position());
            out.to = screenOf(chickens[j]->transform().position());
            onTheField(out);
            return true;
        }
    }
    return false;
}

}  // namespace

const char* pointKindName(PointTarget::Kind kind) {
    switch (kind) {
        case PointTarget::Kind::None:
            return "none";
        case PointTarget::Kind::Button:
            return "button";
        case PointTarget::Kind::Chicken:
            return "chicken";
        case PointTarget::Kind::Egg:
            return "egg";
        case PointTarget::Kind::Pair:
            return "pair";
    }
    return "?";
}

PointTarget findPointTarget(const std::vector<std::string>& targets,
                            const farm::FieldPools& field) {
    PointTarget out;
    for (const std::string& t : targets) {
        // Anything but the three field words is looked up as a button name, so a misspelt "@" word
        // simply finds no button of that name.
        const bool found = t == "@chicken" ? chickenTarget(out, field)
                           : t == "@egg"   ? eggTarget(out, field)
                           : t == "@pair"  ? pairTarget(out, field)
                                           : buttonTarget(t, out);
        if (found) return out;
    }
    return {};
}

}  // namespace ui
