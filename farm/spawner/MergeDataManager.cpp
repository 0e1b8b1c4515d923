#include "farm/spawner/MergeDataManager.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/save/SaveStore.h"
#include "farm/common/Hooks.h"
#include "farm/common/Saturate.h"
#include "farm/ledger/TycoonDataManager.h"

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
    if (testTable_) return testTable_;
    return data::MergeData::load();
}

void MergeDataManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    highLvChicken = engine::Engine::current().saves().getInt(chickenDataTag, chickenLvTag, 1);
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
    engine::log().debug(std::string(fromLoad ? "CreateChickenLoad " : "CreateChicken ") +
                        (tag.empty() ? "(unknown)" : tag) + " Lv" + std::to_string(level) +
                        ": no chicken actor yet, nothing placed");
    spawnRequests_.push_back({std::move(tag), level, fromLoad, atPivot});
}

void MergeDataManager::CreateChicken(int num, engine::Transform* pivotTran) {
    const data::MergeData* table = ChickenData();
    const std::string* tag = table ? table->getTag(num) : nullptr;
    record(tag ? *tag : std::string(), num, false, pivotTran != nullptr);
}

void MergeDataManager::CreateChicken(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    record(std::string(chickenTag), table ? table->getLv(chickenTag) : -1, false, false);
}

void MergeDataManager::CreateChickenLoad(std::string_view chickenTag) {
    const data::MergeData* table = ChickenData();
    record(std::string(chickenTag), table ? table->getLv(chickenTag) : -1, true, false);
}

const data::ChickenKind* MergeDataManager::getChickenData(int getLv) {
    const data::MergeData* table = ChickenData();
    const data::ChickenKind* kind = table ? table->getData(getLv) : nullptr;
    // Only a level the table has counts as reached: a stray level would pay gems for a chicken
    // that does not exist and swallow the rewards of the real levels below it.
    if (kind && getLv > highLvChicken) {
        highLvChicken = getLv;
        engine::Engine::current().saves().setInt(chickenDataTag, chickenLvTag, highLvChicken);
        if (TycoonDataManager* ledger = TycoonDataManager::Instance())
            ledger->setCostRare(satAdd<std::int64_t>(ledger->CostRare(), 100));
        if (Hooks::chickenLvOpenPopup) Hooks::chickenLvOpenPopup(highLvChicken);
    }
    return kind;
}

void MergeDataManager::resetSave() {
    engine::Engine::current().saves().deleteFile(chickenDataTag);
}

}  // namespace farm
