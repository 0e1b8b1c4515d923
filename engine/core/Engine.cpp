#include "engine/core/Engine.h"

#include <cstdlib>

#include "engine/device/StoragePaths.h"
#include "engine/save/SaveStore.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

}  // namespace

Engine::Engine(EngineOptions options) : previous_(g_current), random_(options.seed) {
    log_.setEcho(options.echoLog);
    if (options.now) clock_.set(*options.now);
    saves_ = std::make_unique<SaveStore>(
        options.saveDir.empty() ? storagePaths().saveDir() : options.saveDir, &log_);
    saves_->setClock(&clock_);  // the schema's "now" defaults follow a pinned clock
    scenes_ = std::make_unique<SceneManager>();
    g_current = this;  // last: an engine that failed to construct never becomes current
}

Engine::~Engine() {
    // Tear the scenes down while this engine is current: components reach it on the way out.
    Engine* const wasCurrent = g_current;
    g_current = this;
    scenes_->unloadAll();
    hooks_.clear();
    // Services go in the reverse order of their making (later ones may use earlier ones).
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
    scenes_.reset();
    saves_.reset();
    // Another engine made later and still alive stays current.
    g_current = wasCurrent == this ? previous_ : wasCurrent;
}

Engine& Engine::current() {
    if (!g_current) std::abort();  // no engine: a programming error, not a game state
    return *g_current;
}

Engine* Engine::tryCurrent() {
    return g_current;
}

void Engine::addHook(FramePhase phase, std::function<void()> fn) {
    hooks_.emplace_back(phase, std::move(fn));
}

void Engine::runHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) hooks_[i].second();
}

void Engine::step(float dt) {
    if (inFrame_) {
        log_.error("Engine::step called inside a frame; ignored");
        return;
    }
    // Cleared however the frame ends, so a throwing callback does not leave loads deferred.
    struct FrameScope {
        bool& inFrame;
        ~FrameScope() { inFrame = false; }
    } scope{inFrame_};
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
    if (quitPending_) {
        quitPending_ = false;
        finishQuit();
        return;
    }
    scenes_->applyPendingLoad();
}

void Engine::setFocus(bool focused) {
    scenes_->broadcastFocus(focused);
    if (!focused) saves_->flush();
}

void Engine::quit() {
    if (quitting_) return;
    quitting_ = true;
    // Inside a frame the components of the frame's lists must outlive it.
    if (inFrame_)
        quitPending_ = true;
    else
        finishQuit();
}

void Engine::finishQuit() {
    scenes_->broadcastQuit();
    scenes_->unloadAll();
    saves_->flush();
}

}  // namespace engine
