#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -2)) {}

SceneManager::~SceneManager() {
    for (auto& [id, r] : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

Scene* SceneManager::creationScene() const { return building_ ? building_ : active_.get(); }

void SceneManager::forEachLoaded(const std::function<void(GameObject&)>& fn) const {
    if (active_) active_->forEachObject(fn);
    persistent_->forEachObject(fn);
}

GameObject* SceneManager::findObject(std::string_view name) const {
    GameObject* inactive = nullptr;
    GameObject* found = nullptr;
    forEachLoaded([&](GameObject& go) {
        if (found || go.name() != name) return;
        if (go.activeInHierarchy())
            found = &go;
        else if (!inactive)
            inactive = &go;
    });
    return found ? found : inactive;
}

// ---- activation ----

void SceneManager::wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableNotified_ && c.owner_->activeInHierarchy() && !c.destroyed_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
}

void SceneManager::notifyActivated(GameObject& go) {
    std::vector<Component*> snapshot;
    for (auto& c : go.components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        if (!go.activeInHierarchy()) break;
        wake(*c);
    }
}

void SceneManager::notifyDeactivated(GameObject& go) {
    std::vector<Component*> snapshot;
    for (auto& c : go.components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        stopRoutinesOf(*c);
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
}

// ---- frame phases ----

void SceneManager::rebuildOrder() {
    order_.clear();
    forEachLoaded([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (auto& c : go.components_) order_.push_back(c.get());
    });
    dirty_ = false;
}

void SceneManager::runUpdate() {
    if (dirty_) rebuildOrder();
    const std::vector<Component*> snapshot = order_;
    // Every component that has not started yet starts before any update of this frame.
    for (Component* c : snapshot) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    for (Component* c : snapshot)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
}

void SceneManager::runLateUpdate() {
    if (dirty_) rebuildOrder();
    const std::vector<Component*> snapshot = order_;
    for (Component* c : snapshot)
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
}

RoutineId SceneManager::addRoutine(Component& owner, Routine::Handle h) {
    const RoutineId id = ++nextRoutine_;
    routines_[id] = RoutineEntry{&owner, owner.lifeToken(), h};
    resume(id);  // runs up to its first wait now
    return routines_.count(id) ? id : id;
}

// Resumes one routine; answers whether it still exists afterwards.
bool SceneManager::resume(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return false;
    Routine::Handle h = it->second.handle;
    it->second.handle = {};  // marks it running: a stop from inside is deferred to here
    h.resume();
    it = routines_.find(id);
    const bool stopped = it == routines_.end() || it->second.ownerLife.expired();
    if (h.done() || stopped) {
        h.destroy();
        if (it != routines_.end()) routines_.erase(it);
        return false;
    }
    it->second.handle = h;
    return true;
}

void SceneManager::stopRoutine(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    if (it->second.handle) it->second.handle.destroy();
    routines_.erase(it);  // a running routine is destroyed by resume() when it yields
}

void SceneManager::stopRoutinesOf(const Component& owner) {
    std::vector<RoutineId> ids;
    for (auto& [id, r] : routines_)
        if (r.owner == &owner) ids.push_back(id);
    for (RoutineId id : ids) stopRoutine(id);
}

void SceneManager::resumeRoutines(bool endOfFrame) {
    const Time& t = Engine::current().time();
    std::vector<RoutineId> ids;
    ids.reserve(routines_.size());
    for (auto& [id, r] : routines_) ids.push_back(id);
    for (RoutineId id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || !it->second.handle) continue;
        RoutineEntry& r = it->second;
        if (r.ownerLife.expired() || !r.owner->gameObject().activeInHierarchy()) {
            stopRoutine(id);
            continue;
        }
        const RoutineWait& w = r.handle.promise().wait;
        const bool laterFrame = w.frame < t.frameCount;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::NextFrame:
            case WaitKind::None: ready = !endOfFrame && laterFrame; break;
            case WaitKind::Seconds: ready = !endOfFrame && laterFrame && t.time >= w.until; break;
            case WaitKind::SecondsRealtime:
                ready = !endOfFrame && laterFrame && t.unscaledTime >= w.until;
                break;
            case WaitKind::Until: ready = !endOfFrame && laterFrame && w.pred && w.pred(); break;
        }
        if (ready) resume(id);
    }
}

// ---- destruction ----

void SceneManager::queueDestroy(GameObject* obj) {
    std::vector<Transform*> stack{&obj->transform()};
    while (!stack.empty()) {
        Transform* tr = stack.back();
        stack.pop_back();
        tr->gameObject().destroying_ = true;
        for (Transform* ch : tr->children()) stack.push_back(ch);
    }
    pendingDestroy_.push_back(obj);
}

void SceneManager::flushDestroyed() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
        for (auto& r : refs)
            if (r) destroyNow(r.get());
    }
}

void SceneManager::destroyNow(GameObject* obj) {
    // Collect the subtree, parents first.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&obj->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        t->gameObject().destroying_ = true;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            stopRoutinesOf(*c);
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
        }
    }
    // Detach and free.
    Transform& tr = obj->transform();
    if (tr.parent()) {
        auto& sib = tr.parent()->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &tr), sib.end());
        tr.parent_ = nullptr;
    } else if (obj->scene_) {
        obj->scene_->removeRoot(obj);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        // Children made by onDestroy callbacks would dangle; give them to the root.
        for (Transform* ch : go->transform_.children_) {
            if (std::find(subtree.begin(), subtree.end(), &ch->gameObject()) == subtree.end()) {
                ch->parent_ = nullptr;
                go->scene_->addRoot(&ch->gameObject());
                queueDestroy(&ch->gameObject());
            }
        }
        for (auto& c : go->components_) stopRoutinesOf(*c);
        auto owned = go->scene_->release(go);
        owned.reset();
    }
    markDirty();
}

// ---- scene loading ----

void SceneManager::teardown(Scene& scene) {
    // Objects made while tearing down (by onDestroy callbacks) are torn down too.
    for (int guard = 0; guard < 64 && !scene.roots_.empty(); ++guard) {
        auto roots = scene.roots_;
        for (GameObject* go : roots) {
            if (std::find(scene.roots_.begin(), scene.roots_.end(), go) != scene.roots_.end())
                destroyNow(go);
        }
    }
}

void SceneManager::switchTo(int buildIndex) {
    auto found = builders_.find(buildIndex);
    if (found == builders_.end()) {
        Engine::current().log().error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Leave the pending-destroy list to objects that still exist after the teardown.
    std::vector<Ref<GameObject>> pending(pendingDestroy_.begin(), pendingDestroy_.end());
    pendingDestroy_.clear();
    if (active_) teardown(*active_);
    for (auto& r : pending)
        if (r) pendingDestroy_.push_back(r.get());
    active_ = std::make_unique<Scene>(found->second.first, buildIndex);
    Scene& scene = *active_;
    building_ = &scene;
    scene.building_ = true;
    found->second.second(scene);
    scene.building_ = false;
    building_ = nullptr;
    markDirty();
    // Wake every object that starts active, depth first from the roots.
    std::vector<Ref<GameObject>> objects;
    scene.forEachObject([&](GameObject& go) { objects.emplace_back(&go); });
    for (auto& r : objects)
        if (r && r->activeInHierarchy()) notifyActivated(*r);
}

void SceneManager::loadSceneNow(int buildIndex) {
    if (Engine::current().inFrame()) {
        loadScene(buildIndex);
        return;
    }
    switchTo(buildIndex);
}

void SceneManager::loadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    asyncLoads_.push_back({buildIndex, op, 0});
    return op;
}

void SceneManager::applyPendingLoad() {
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        switchTo(index);
        return;
    }
    if (asyncLoads_.empty()) return;
    Async& a = asyncLoads_.front();
    // The new scene "loads" over three frames, then waits at 0.9 for permission.
    ++a.framesLoading;
    a.op->progress = std::min(0.9f, 0.3f * static_cast<float>(a.framesLoading));
    if (a.op->progress >= 0.9f && a.op->allowSceneActivation) {
        auto op = a.op;
        const int index = a.buildIndex;
        asyncLoads_.erase(asyncLoads_.begin());
        switchTo(index);
        op->progress = 1;
        op->isDone = true;
    }
}

void SceneManager::broadcastFocus(bool focused) {
    if (dirty_) rebuildOrder();
    const auto snapshot = order_;
    for (Component* c : snapshot)
        if (c->awoken_ && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

void SceneManager::broadcastQuit() {
    if (dirty_) rebuildOrder();
    const auto snapshot = order_;
    for (Component* c : snapshot)
        if (c->awoken_ && !c->destroyed_) c->onApplicationQuit();
}

void SceneManager::unloadAll() {
    pendingDestroy_.clear();
    asyncLoads_.clear();
    pendingLoad_ = -1;
    if (active_) teardown(*active_);
    teardown(*persistent_);
    flushDestroyed();
}

}  // namespace engine
