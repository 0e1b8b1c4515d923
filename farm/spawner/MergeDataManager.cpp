#include "farm/spawner/MergeDataManager.h"

#include "data/DesignTables.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "farm/chicken/ChickenPrefab.h"
#include "farm/chicken/LayingBar.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/field/FieldCalls.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace farm {

namespace {
engine::Vec3 randomIn(engine::Vec3 centre, engine::Vec2 half) {
    auto& rng = engine::rng();
    const float x = rng.range(-half.x, half.x);
    const float y = rng.range(-half.y, half.y);
    return centre + engine::Vec3(x, y, 0);
}
}  // namespace

const data::MergeData* MergeDataManager::ChickenData() {
    return data::designTables().chickenTable();
}

void MergeDataManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    model().changed.add(
        [this](const Changes& c) {
            if (c.reachedLevel > 0) newLevelCall(c.reachedLevel);
        },
        this);
}

int MergeDataManager::HighLvChicken() const {
    return model().highLevel();
}

engine::Vec3 MergeDataManager::pivotPosition() const {
    if (engine::GameObject* pivot = createPivot.get()) return pivot->transform().position();
    return {};
}

engine::Vec3 MergeDataManager::createMovePoint() const {
    return randomIn(pivotPosition(), moveAreaRange);
}

engine::Vec3 MergeDataManager::createSpawnPoint() const {
    return randomIn(pivotPosition(), createRange);
}

void MergeDataManager::record(std::string tag, int level, bool fromLoad, bool atPivot) {
    if (spawnRequests_.size() >= kSpawnLog) spawnRequests_.erase(spawnRequests_.begin());
    spawnRequests_.push_back({std::move(tag), level, fromLoad, atPivot});
}

Merge_Chicken* MergeDataManager::spawn(const data::ChickenKind* kind, const engine::Vec3& at,
                                       bool burst) {
    const data::MergeData* table = ChickenData();
    if (!kind || !table || table->mergeList.empty()) return nullptr;
    // Every pooled chicken is a copy of the first kind; dressing makes it any other.
    auto* pool = toolkit::PoolingSystemSingle<Merge_Chicken>::Instance();
    Merge_Chicken* chicken = pool->newItem(ChickenPrefab::of(table->mergeList.front()));
    if (!chicken) return nullptr;
    chicken->transform().setPosition(at);
    setData(*chicken, *kind);
    if (burst)
        if (auto* fx = toolkit::ParticleManager::Instance())
            fx->chickenCreateParticleCall(chicken->transform().position());
    return chicken;
}

Merge_Chicken* MergeDataManager::CreateChicken(int num, engine::Transform* pivotTran) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(num) : nullptr;
    record(kind ? kind->mergeTag : std::string(), num, false, pivotTran != nullptr);
    return spawn(kind, pivotTran ? pivotTran->position() : createSpawnPoint(), true);
}

Merge_Chicken* MergeDataManager::CreateChicken(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(chickenTag) : nullptr;
    record(std::string(chickenTag), kind ? kind->mergeLv : -1, false, false);
    return spawn(kind, createSpawnPoint(), true);
}

Merge_Chicken* MergeDataManager::CreateChickenLoad(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(chickenTag) : nullptr;
    record(std::string(chickenTag), kind ? kind->mergeLv : -1, true, false);
    return spawn(kind, createSpawnPoint(), false);
}

void MergeDataManager::setData(Merge_Chicken& c, const data::ChickenKind& kind) {
    c.mergeTag = kind.mergeTag;
    c.mergeLv = kind.mergeLv;
    c.mergeName = kind.mergeName;

    const std::vector<engine::SpriteRenderer*> targets = c.renderers();
    toolkit::SpriteSwap::spriteChange(targets, kind.renderers, kind.spriteModel);
    c.spriteModel.clear();
    for (const std::string& name : kind.spriteModel)
        c.spriteModel.push_back(toolkit::SpriteSwap::spriteOf(name));
    c.sortingOrderArr.clear();
    for (const data::RendererLook& look : kind.renderers)
        c.sortingOrderArr.push_back(look.sortingOrder);
    for (std::size_t i = 0; i < targets.size() && i < kind.renderers.size(); ++i) {
        if (!targets[i]) continue;
        targets[i]->setFlipX(kind.renderers[i].flipX);
        targets[i]->setFlipY(kind.renderers[i].flipY);
    }
    // The first part is the model itself, which the animator moves.
    for (std::size_t i = 1; i < c.childTranList.size() && i < kind.childTranList.size(); ++i) {
        engine::GameObject* part = c.childTranList[i].get();
        if (!part) continue;
        const data::ChildPose& pose = kind.childTranList[i];
        part->transform().setLocalPosition(pose.localPosition);
        part->transform().setLocalRotation(pose.localRotation);
        part->transform().setLocalScale(pose.localScale);
    }

    ChickenPrefab::fitToSize(
        c, kind.childTranList.size() > 1 ? std::abs(kind.childTranList[1].localScale.y) : 1.0f);

    c.isEggPause = false;
    c.isEggOuting = false;
    c.eggSpawnTime = kind.eggSpawnTime;
    c.eggSpawnTemp = fieldcalls::shortenedInterval(kind.eggSpawnTime);
    c.eggPrefab = kind.eggPrefab;
    if (!kind.name.empty()) c.gameObject().setName(kind.name);
    if (LayingBar* bar = c.slider.get()) bar->setShown(true);
    c.resetState();
    c.setCollidersEnabled(true);
    c.isMerging = false;
    c.gameObject().setActive(true);
}

const data::ChickenKind* MergeDataManager::getChickenData(int getLv) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(getLv) : nullptr;
    // Only a level the table has counts as reached: a stray level would pay gems for a chicken
    // that does not exist and swallow the rewards of the real levels below it.
    if (kind && getLv > model().highLevel()) model().setHighLevel(getLv);
    return kind;
}

}  // namespace farm
