#include "farm/host/ModelHost.h"

#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"

namespace farm {

void ModelHost::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    engine::Engine& e = engine::Engine::current();
    const data::TycoonData* eggs = data::TycoonData::load();
    FarmDeps deps{e.saves(), e.random(), e.clock(), e.log()};
    deps.chickens = MergeDataManager::ChickenData();
    deps.skills = &SkillManager::DataSkill();
    deps.pictures = data::ResourceData::load();
    deps.eggStockKey = eggs ? eggs->eggTagBase : std::string(savefiles::EggCounts::Egg);
    model_ = std::make_unique<FarmModel>(std::move(deps), rules);
    model_->load();
}

void ModelHost::update() {
    if (!isRegistered() || !model_) return;
    const engine::Time& time = engine::time();
    FieldCensus field;
    census(field);
    const FrameStep step = model_->step(time.deltaTime, time.unscaledDeltaTime, field);
    stepped(step);
}

FarmModel& model() {
    return ModelHost::Instance()->model();
}

FarmModel* existingModel() {
    ModelHost* host = ModelHost::Existing();
    return host ? &host->model() : nullptr;
}

}  // namespace farm
