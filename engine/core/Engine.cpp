#include "engine/core/Engine.h"

#include <cstdlib>

#include "engine/save/SaveStore.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

std::filesystem::path defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "eggfarm" / "save";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "eggfarm" / "save";
    return std::filesystem::path("eggfarm-save");
}
}  // namespace

Engine::Engine(EngineOptions options) : previous_(g_current), random_(options.seed) {
    g_current = this;
    log_.setEcho(options.echoLog);
    if (options.now) clock_.set(*options.now);
    saves_ = std::make_unique<SaveStore>(
        options.saveDir.empty() ? defaultSaveDir() : options.saveDir, &log_);
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Tear the scenes down while this engine is still current: components reach it on the way out.
    g_current = this;
    scenes_->unloadAll();
    hooks_.clear();
    // Services go in the reverse order of their making (later ones may use earlier ones).
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    scenes_.reset();
    saves_.reset();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) std::abort();  // no engine: a programming error, not a game state
    return *g_current;
}

Engine* Engine::tryCurrent() { return g_current; }

void Engine::addHook(FramePhase phase, std::function<void()> fn) {
    hooks_.emplace_back(phase, std::move(fn));
}

void Engine::runHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) hooks_[i].second();
}

void Engine::step(float dt) {
    inFrame_ = true;
    time_.advance(dt);
    clock_.advance(dt);
    runHooks(FramePhase::Input);
    scenes_->runUpdate();
    scenes_->resumeRoutines(false);
    scenes_->runLateUpdate();
    runHooks(FramePhase::AfterLateUpdate);
    runHooks(FramePhase::Physics);
    runHooks(FramePhase::Render);
    scenes_->resumeRoutines(true);
    scenes_->flushDestroyed();
    inFrame_ = false;
    scenes_->applyPendingLoad();
}

void Engine::setFocus(bool focused) {
    scenes_->broadcastFocus(focused);
    if (!focused) saves_->flush();
}

void Engine::quit() {
    if (quitting_) return;
    quitting_ = true;
    scenes_->broadcastQuit();
    scenes_->unloadAll();
    saves_->flush();
}

}  // namespace engine
