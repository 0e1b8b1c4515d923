/*
 * Each way of making a chicken follows one path: look the kind up in the level table, log the
 * request, then let spawn take a pooled chicken, place it, wire it to the field and dress it.
 * Logging comes before spawning, so a request that yields no chicken is still in the log. Level
 * records run separately: getChickenData raises the model's highest level, and the subscription
 * made in AwakeAfter turns the model's change report into newLevelCall.
 */
#include "farm/spawner/MergeDataManager.h"

#include "data/DesignTables.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "farm/chicken/ChickenPrefab.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farm {

namespace {
engine::Vec3 randomIn(engine::Vec3 centre, engine::Vec2 half) {
    auto& rng = engine::rng();
    // Two statements fix the order of the draws, x before y. As arguments of one call they could
    // be evaluated in either order, and a seeded run could differ between compilers.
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
    // At 64 entries the oldest is dropped first, so the log stays at 64 with the oldest in front.
    if (spawnRequests_.size() >= kSpawnLog) spawnRequests_.erase(spawnRequests_.begin());
    spawnRequests_.push_back({std::move(tag), level, fromLoad, atPivot});
}

Merge_Chicken* MergeDataManager::spawn(const data::ChickenKind* kind, const engine::Vec3& at,
                                       bool burst) {
    const data::MergeData* table = ChickenData();
    if (!kind || !table || table->mergeList.empty()) return nullptr;
    // Every pooled chicken is a copy of the first kind; dressing makes it any other.
    auto* pool = kit.pools.chickens.get();
    Merge_Chicken* chicken =
        pool ? pool->newItem(ChickenPrefab::of(table->mergeList.front())) : nullptr;
    if (!chicken) return nullptr;
    chicken->transform().setPosition(at);
    chicken->control = control;
    chicken->kit = kit;
    chicken->joinFlock(*this);
    Merge_Chicken::setData(*chicken, *kind);
    // The burst is optional: without an effects service the chicken is still returned.
    if (burst)
        if (auto* fx = kit.effects.get())
            fx->chickenCreateParticleCall(chicken->transform().position());
    return chicken;
}

Merge_Chicken* MergeDataManager::CreateChicken(int num, engine::Transform* pivotTran) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(num) : nullptr;
    // An unknown level is logged with an empty tag and the number asked for; an unknown tag is
    // logged as given, with level -1.
    record(kind ? kind->mergeTag : std::string(), num, false, pivotTran != nullptr);
    return spawn(kind, pivotTran ? pivotTran->position() : createSpawnPoint(), true);
}

Merge_Chicken* MergeDataManager::CreateChicken(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(chickenTag) : nullptr;
    record(std::string(chickenTag), kind ? kind->mergeLv : -1, false, false);
    // The point is drawn before spawn checks the kind, so an unknown tag still advances the random
    // generator.
    return spawn(kind, createSpawnPoint(), true);
}

Merge_Chicken* MergeDataManager::CreateChickenLoad(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(chickenTag) : nullptr;
    record(std::string(chickenTag), kind ? kind->mergeLv : -1, true, false);
    return spawn(kind, createSpawnPoint(), false);
}

void MergeDataManager::allChicken() {
    const data::MergeData* table = ChickenData();
    if (!table) return;
    // Looking the level up first keeps gaps in the table out of the request log.
    for (int level = 1; level <= 40; ++level)
        if (table->getData(level)) CreateChicken(level, nullptr);
}

// With a highest level of 5, asking for 7 raises it to 7, and a later 6 only returns its kind.
const data::ChickenKind* MergeDataManager::getChickenData(int getLv) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(getLv) : nullptr;
    // Only a level the table has counts as reached: a stray level would pay gems for a chicken
    // that does not exist and swallow the rewards of the real levels below it.
    if (kind && getLv > model().highLevel()) model().setHighLevel(getLv);
    return kind;
}

}  // namespace farm
