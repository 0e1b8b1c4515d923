/*
 * Builds the farm's model when the scene wakes, advances it once a frame between two callback
 * lists, and gives the scene's parts their way to it. AwakeAfter creates and loads the model;
 * update then collects a census, steps the model and sends the result out. Parts receive the host
 * through handModel and reach it again through handle(), so it must be handed over before a part
 * first asks for the model.
 */
#include "farm/host/ModelHost.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "data/DesignTables.h"
#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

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
    // Each frame starts from a fresh census, so counts of the frame before cannot add up.
    FieldCensus field;
    census(field);
    const FrameStep step = model_->step(time.deltaTime, time.unscaledDeltaTime, field);
    stepped(step);
}

ModelHost* ModelUser::hostOrNull() const {
    return handle().get();
}

FarmModel* ModelUser::modelOrNull() const {
    ModelHost* host = hostOrNull();
    return host ? &host->model() : nullptr;
}

FarmModel& ModelUser::model() const {
    ModelHost* host = handle().get();
    if (!host) [[unlikely]] {
        // ModelUser is no Component itself, so this cross-cast finds the object's name only when
        // the part is one as well.
        const auto* part = dynamic_cast<const engine::Component*>(this);
        int status = 0;
        // The demangled name is a malloc'd buffer, hence std::free as the deleter.
        std::unique_ptr<char, void (*)(void*)> type(
            abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
        std::fprintf(stderr,
                     "%s on '%s' asked for the farm's model, but no model host was handed to it "
                     "(the scene builder hands it: farm::handModel, or the actor's kit)\n",
                     status == 0 && type ? type.get() : typeid(*this).name(),
                     part ? part->gameObject().name().c_str() : "?");
        std::fflush(stderr);
        std::abort();
    }
    return host->model();
}

void handModel(engine::Scene& scene, ModelHost& host) {
    scene.forEachObject([&host](engine::GameObject& go) {
        for (ModelUser* part : go.getComponents<ModelUser>())
            part->useModel(&host);
    });
}

}  // namespace farm
