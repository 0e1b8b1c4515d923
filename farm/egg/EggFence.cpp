#include "farm/egg/EggFence.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "farm/egg/EggPrefab.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/Layers.h"

namespace farm {

namespace {

constexpr float kThickness = 1;
// An egg lying against a wall overlaps it by Box2D's slop (about 0.005): the walls stand this
// much further in, so its centre stays inside the box and the clamp leaves it alone.
constexpr float kInset = 0.01f;

void wall(engine::GameObject& fence, const char* name, engine::Vec2 centre, engine::Vec2 size) {
    auto* go = engine::GameObject::create(name, &fence.transform());
    go->setLayer(layers::kFence);
    go->transform().setPosition({centre.x, centre.y, 0});
    go->addComponent<engine::BoxCollider2D>(size);
}

}  // namespace

engine::GameObject* buildEggFence(engine::Transform* parent) {
    auto* fence = engine::GameObject::create("EggFence", parent);
    fence->setLayer(layers::kFence);
    const float reach = EggPrefab::kRadius - kInset + kThickness / 2;
    const engine::Vec2 lo = field::kEggMin, hi = field::kEggMax;
    const engine::Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    const float width = hi.x - lo.x + 2 * (reach + kThickness / 2);
    const float height = hi.y - lo.y + 2 * (reach + kThickness / 2);
    wall(*fence, "Left", {lo.x - reach, mid.y}, {kThickness, height});
    wall(*fence, "Right", {hi.x + reach, mid.y}, {kThickness, height});
    wall(*fence, "Bottom", {mid.x, lo.y - reach}, {width, kThickness});
    wall(*fence, "Top", {mid.x, hi.y + reach}, {width, kThickness});
    return fence;
}

}  // namespace farm
