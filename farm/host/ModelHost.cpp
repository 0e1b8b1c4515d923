#include "farm/host/ModelHost.h"

#include "data/DesignTables.h"
#include "data/Tables.h"
#include "engine/core/Engine.h"

namespace farm {

void ModelHost::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    engine::Engine& e = engine::Engine::current();
    const data::TycoonData* eggs = data::TycoonData::load();
    FarmDeps deps{e.saves(), e.random(), e.clock(), e.log()};
    const data::DesignTables& tables = data::designTables();
    deps.chickens = tables.chickenTable();
    deps.skills = tables.skillTable();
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

ModelHost* ModelUser::hostOrNull() const {
    if (!host_) host_ = ModelHost::Existing();
    return host_.get();
}

FarmModel* ModelUser::modelOrNull() const {
    ModelHost* host = hostOrNull();
    return host ? &host->model() : nullptr;
}

FarmModel& ModelUser::model() const {
    // A part set up before the host's own set-up finds it in the scene (it is never made).
    if (!host_) host_ = ModelHost::Instance();
    return host_->model();
}

}  // namespace farm
