/*
 * Builds the object tree of a pooled egg from its kind: body, collider, Egg and sorting group on
 * the root, and the sprite parts under a Model child. The Egg is handed its body, model and
 * renderers here, so the landing pop and Egg::setData reach these parts without searching for
 * them.
 */
#include "farm/egg/EggPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/egg/Egg.h"
#include "farm/field/DrawOrder.h"
#include "farm/field/Layers.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace farm {

namespace {

const char* const kPartNames[] = {"Shell", "Shine"};

void build(const data::EggKind& kind, engine::GameObject& root) {
    root.setLayer(layers::kEgg);
    auto* body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    body->setGravityScale(0);
    body->setLinearDamping(EggPrefab::kLinearDamping);
    body->setFixedRotation(true);
    body->setCanRest(true);  // a lying egg costs nothing until something moves it
    root.addComponent<engine::CircleCollider2D>(EggPrefab::kRadius);
    auto* egg = root.addComponent<Egg>();
    auto* group = root.addComponent<engine::SortingGroup>();
    group->setSortingOrder(draw::kFieldActors);
    group->setGroundOffset(-EggPrefab::kHalfHeight);
    egg->rigid2d = body;

    auto* model = engine::GameObject::create("Model", &root.transform());
    egg->model = model;
    // A kind without renderers still gets one bare Shell part; with three renderers the names run
    // Shell, Shine, Layer2.
    const std::size_t count = kind.renderers.empty() ? 1 : kind.renderers.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = i < 2 ? kPartNames[i] : "Layer" + std::to_string(i);
        auto* part = engine::GameObject::create(std::move(name), &model->transform());
        auto* sr = part->addComponent<engine::SpriteRenderer>();
        if (i < kind.renderers.size()) {
            const data::RendererLook& look = kind.renderers[i];
            // The kind's spriteModel entry goes before the renderer's own sprite: with two
            // renderers and one entry, part 1 falls back to look.sprite.
            sr->setSprite(toolkit::SpriteSwap::spriteOf(
                i < kind.spriteModel.size() ? kind.spriteModel[i] : look.sprite));
            sr->setColor(look.color);
            sr->setSortingOrder(look.sortingOrder);
            sr->setFlipX(look.flipX);
            sr->setFlipY(look.flipY);
        }
        egg->spriteRanders.emplace_back(sr);
    }
}

}  // namespace

engine::Prefab EggPrefab::of(const data::EggKind& kind) {
    // The lambda holds a reference to kind, not a copy, so the kind must outlive every build made
    // through it.
    return {kind.name.empty() ? "Egg" : kind.name, false,
            [&kind](engine::GameObject& go) { build(kind, go); }};
}

}  // namespace farm
