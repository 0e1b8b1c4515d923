#include "farm/chicken/LayingBar.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace farm {

namespace {
// Turns a placeholder into null, so a missing picture is not drawn.
engine::SpritePtr drawn(engine::SpritePtr s) {
    return s && !s->isPlaceholder() ? s : nullptr;
}
}  // namespace

LayingBar* LayingBar::build(engine::GameObject& go) {
    auto* bar = go.addComponent<LayingBar>();
    go.transform().setLocalScale({kScale, kScale, 1});
    auto* back = engine::GameObject::create("Back", &go.transform());
    auto* backSr =
        back->addComponent<engine::SpriteRenderer>(drawn(engine::Sprite::load(kBackSprite)));
    backSr->setSortingOrder(kSortingOrder);

    // The fill's pivot is its left edge, so scaling it grows the bar from there.
    engine::SpritePtr fillSprite = drawn(engine::Sprite::load(kFillSprite, {0, 0.5f}));
    auto* fill = engine::GameObject::create("Fill", &go.transform());
    // Moves the left-pivoted fill half its width to the left, which centres the full bar on the
    // object; without a sprite there is no width to allow for.
    const float halfWidth = fillSprite ? fillSprite->worldSize().x * 0.5f : 0;
    fill->transform().setLocalPosition({-halfWidth, 0, 0});
    auto* fillSr = fill->addComponent<engine::SpriteRenderer>(fillSprite);
    fillSr->setSortingOrder(kSortingOrder + 1);
    bar->fill_ = fill;
    bar->setValue(0);
    return bar;
}

void LayingBar::setValue(float v) {
    const float next = std::clamp(v, 0.0f, 1.0f);
    // Only this scales the fill, so the same value (bit for bit) leaves it as it is: a chicken
    // whose laying is held sets the same value every frame.
    if (filled_ && std::memcmp(&next, &value_, sizeof next) == 0) return;
    value_ = next;
    if (engine::GameObject* fill = fill_.get()) {
        fill->transform().setLocalScale({value_, 1, 1});
        filled_ = true;
    }
}

bool LayingBar::shown() const {
    return gameObject().activeSelf();
}

void LayingBar::setShown(bool on) {
    gameObject().setActive(on);
}

void LayingBar::lateUpdate() {
    const engine::Transform* parent = transform().parent();
    if (!parent) {
        facingOf_ = nullptr;
        facingLeft_ = false;
    } else if (parent != facingOf_ || parent->worldVersion() != facingVersion_) {
        facingOf_ = parent;
        facingVersion_ = parent->worldVersion();
        facingLeft_ = parent->lossyScale().x < 0;
    }
    engine::Vec3 s = transform().localScale();
    if ((s.x < 0) != facingLeft_) transform().setLocalScale({-s.x, s.y, s.z});
}

}  // namespace farm
