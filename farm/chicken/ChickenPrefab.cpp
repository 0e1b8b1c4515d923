/*
 * Builds the object tree for one chicken kind and rescales its size-dependent parts when a pooled
 * copy is dressed. The prefab from of() runs build on a fresh root, which nests body, model, pivot
 * and sprite layers and fills the Merge_Chicken fields that point at them. The kind's part list is
 * read by index: entry 0 is the model, entry 1 the pivot, and entry i + 2 goes with renderer i.
 * Merge_Chicken::setData relies on the same order and then calls fitToSize.
 */
#include "farm/chicken/ChickenPrefab.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/chicken/LayingBar.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/field/DrawOrder.h"
#include "farm/field/Layers.h"
#include "toolkit/sprite/AnimationEventManager.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace farm {

namespace {

void applyPose(engine::Transform& t, const data::ChildPose* pose) {
    if (!pose) return;
    t.setLocalPosition(pose->localPosition);
    t.setLocalRotation(pose->localRotation);
    t.setLocalScale(pose->localScale);
}

// Answers null past the end of the list, so a kind with a short or empty part list still builds:
// callers fall back on built-in names and leave the transform alone.
const data::ChildPose* poseAt(const data::ChickenKind& kind, std::size_t i) {
    return i < kind.childTranList.size() ? &kind.childTranList[i] : nullptr;
}

void build(const data::ChickenKind& kind, engine::GameObject& root) {
    root.setLayer(layers::kChicken);
    root.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    auto* touch = root.addComponent<engine::CircleCollider2D>(ChickenPrefab::kTouchRadius);
    touch->setOffset(ChickenPrefab::kTouchOffset);
    touch->setTrigger(true);
    auto* chicken = root.addComponent<Merge_Chicken>();
    // Drawn as one piece, in front of what stands higher on the field.
    auto* group = root.addComponent<engine::SortingGroup>();
    group->setSortingOrder(draw::kFieldActors);
    group->setGroundOffset(ChickenPrefab::kGroundOffset);

    auto* body = engine::GameObject::create("Body", &root.transform());
    body->setLayer(layers::kChickenBody);
    auto* bodyColl = body->addComponent<engine::CircleCollider2D>(ChickenPrefab::kBodyRadius);
    bodyColl->setOffset(ChickenPrefab::kBodyOffset);

    auto* model = engine::GameObject::create(poseAt(kind, 0) ? poseAt(kind, 0)->name : "Model",
                                             &body->transform());
    applyPose(model->transform(), poseAt(kind, 0));
    auto* pivot = engine::GameObject::create(poseAt(kind, 1) ? poseAt(kind, 1)->name : "Pivot",
                                             &model->transform());
    applyPose(pivot->transform(), poseAt(kind, 1));
    // The model and the pivot have to go in first: Merge_Chicken::bindParts takes the front
    // entry's parent as the body, and setData matches entries to the kind's poses by index.
    chicken->childTranList = {model, pivot};

    // A kind with 4 renderers still gets 11 layers, so the copy can later be dressed as a fuller
    // kind. One with 13 gets 13, the last two named Layer11 and Layer12 if they have no pose.
    const std::size_t layerCount =
        std::max(kind.renderers.size(), static_cast<std::size_t>(ChickenPrefab::kLayerCount));
    for (std::size_t i = 0; i < layerCount; ++i) {
        const data::ChildPose* pose = poseAt(kind, i + 2);
        std::string name = pose                             ? pose->name
                           : i < ChickenPrefab::kLayerCount ? ChickenPrefab::kLayerNames[i]
                                                            : "Layer" + std::to_string(i);
        auto* part = engine::GameObject::create(std::move(name), &pivot->transform());
        applyPose(part->transform(), pose);
        auto* sr = part->addComponent<engine::SpriteRenderer>();
        if (i < kind.renderers.size()) {
            const data::RendererLook& look = kind.renderers[i];
            // The spriteModel name wins over the renderer's own sprite; where spriteModel is the
            // shorter list, the rest fall back.
            sr->setSprite(toolkit::SpriteSwap::spriteOf(
                i < kind.spriteModel.size() ? kind.spriteModel[i] : look.sprite));
            sr->setColor(look.color);
            sr->setSortingOrder(look.sortingOrder);
            sr->setFlipX(look.flipX);
            sr->setFlipY(look.flipY);
        } else {
            sr->setSortingOrder(static_cast<int>(i));
        }
        chicken->childTranList.emplace_back(part);
        chicken->spriteRanders.emplace_back(sr);
    }

    auto* anim = model->addComponent<engine::Animator>(ChickenPrefab::controller());
    chicken->modelAni = anim;
    auto* relay = model->addComponent<toolkit::AnimationEventManager>();
    // These names must match the operations registered in Merge_Chicken's constructor. An animated
    // laying or idle action relies on its event to get back to Idle.
    for (const char* op : {"outEgg", "idleKindEnd", "mergeCallAni"})
        relay->eventList.push_back({op, chicken, op, true, true});

    auto* spawnPivot = engine::GameObject::create("EggSpawnPivot", &root.transform());
    spawnPivot->transform().setLocalPosition(ChickenPrefab::kEggSpawnAt);
    chicken->eggSpawnPivot = spawnPivot;

    auto* barGo = engine::GameObject::create("LayingBar", &root.transform());
    barGo->transform().setLocalPosition(ChickenPrefab::kBarAt);
    chicken->slider = LayingBar::build(*barGo);
}

}  // namespace

// The callback holds the kind by reference, so the kind must outlive the returned prefab.
engine::Prefab ChickenPrefab::of(const data::ChickenKind& kind) {
    return {kind.name.empty() ? "Chicken" : kind.name, false,
            [&kind](engine::GameObject& go) { build(kind, go); }};
}

// Scales the constants rather than the current values, so repeated dressing does not add up. A
// size of 2 gives a touch radius of 1.5 and puts the bar at a height of 2.6.
void ChickenPrefab::fitToSize(Merge_Chicken& chicken, float size) {
    chicken.bindParts();
    if (auto* touch = dynamic_cast<engine::CircleCollider2D*>(chicken.coll())) {
        touch->setRadius(kTouchRadius * size);
        touch->setOffset(kTouchOffset * size);
    }
    if (auto* body = dynamic_cast<engine::CircleCollider2D*>(chicken.collRigid())) {
        body->setRadius(kBodyRadius * size);
        body->setOffset(kBodyOffset * size);
    }
    if (engine::GameObject* pivot = chicken.eggSpawnPivot.get())
        pivot->transform().setLocalPosition(kEggSpawnAt * size);
    if (LayingBar* bar = chicken.slider.get()) bar->transform().setLocalPosition(kBarAt * size);
}

engine::AnimatorControllerPtr ChickenPrefab::controller() {
    return engine::AnimatorControllers::get().load(kControllerPath);
}

}  // namespace farm
