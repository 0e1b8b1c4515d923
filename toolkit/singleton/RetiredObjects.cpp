#include "toolkit/singleton/RetiredObjects.h"

#include "engine/core/Engine.h"

namespace toolkit {

namespace {
// Retired while no engine ran; the next engine's service takes them over.
std::vector<std::shared_ptr<void>>& orphans() {
    static std::vector<std::shared_ptr<void>> list;
    return list;
}
}  // namespace

RetiredObjects::RetiredObjects(engine::Engine& engine) : kept_(std::move(orphans())) {
    orphans().clear();
    // Hooks are dropped before services, so this never outlives the service.
    engine.addHook(engine::FramePhase::Input, [this] { kept_.clear(); });
}

void RetiredObjects::keep(std::shared_ptr<void> object) {
    if (engine::Engine* e = engine::Engine::tryCurrent())
        e->service<RetiredObjects>().kept_.push_back(std::move(object));
    else
        orphans().push_back(std::move(object));
}

std::size_t RetiredObjects::waiting() {
    engine::Engine* e = engine::Engine::tryCurrent();
    RetiredObjects* r = e ? e->findService<RetiredObjects>() : nullptr;
    return r ? r->kept_.size() : 0;
}

}  // namespace toolkit
