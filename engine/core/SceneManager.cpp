#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Resets a flag on the way out, exceptions included.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};
}  // namespace

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -2)) {}

SceneManager::~SceneManager() {
    RoutineMap left = std::move(routines_);
    routines_.clear();
    for (auto& [id, r] : left)
        if (r.handle) r.handle.destroy();
}

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

Scene* SceneManager::creationScene() const {
    return building_ ? building_ : active_.get();
}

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
    if (c.destroyed_ || c.owner_->dying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableNotified_ && c.owner_->activeInHierarchy() && !c.destroyed_ &&
        !c.owner_->dying_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
}

// By index: callbacks may add components to the object while this runs.
void SceneManager::notifyActivated(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size() && go.activeInHierarchy(); ++i)
        wake(*go.components_[i]);
}

void SceneManager::notifyDeactivated(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        stopRoutinesOf(*c);
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
}

// ---- frame phases ----

// Between its onEnable and its onDisable; the flags are checked too, for callbacks that change
// them on the way.
bool SceneManager::runnable(const Component& c) {
    return c.enableNotified_ && c.isActiveAndEnabled();
}

void SceneManager::markSwitched(GameObject& go) {
    ++generation_;
    if (frameListsStale_) return;
    walk_.assign(1, &go);
    while (!walk_.empty()) {
        GameObject* at = walk_.back();
        walk_.pop_back();
        for (auto& c : at->components_)
            if (c->frameWork_) {
                walk_.clear();
                frameListsStale_ = true;
                return;
            }
        for (Transform* ch : at->transform_.children_)
            walk_.push_back(&ch->owner_);
    }
}

// Every object of the active and the persistent scene, depth first in hierarchy order (the
// update order); `visit` returns false to leave out what lies below an object.
template <class Visit>
void SceneManager::walkInOrder(Visit&& visit) {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        walk_.assign(scene->roots_.rbegin(), scene->roots_.rend());
        while (!walk_.empty()) {
            GameObject* go = walk_.back();
            walk_.pop_back();
            if (!visit(*go)) continue;
            const auto& ch = go->transform_.children_;
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                walk_.push_back(&(*it)->owner_);
        }
    }
}

// Inactive objects are walked too: an egg laid or collected, a panel shown or hidden, switches
// an object on or off without changing this order, and only the short frame lists follow.
void SceneManager::rebuildOrder() {
    order_.clear();
    walkInOrder([this](GameObject& go) {
        for (auto& c : go.components_)
            if (c->frameWork_) order_.push_back(c.get());
        return true;
    });
    dirty_ = false;
    frameListsStale_ = true;
}

void SceneManager::rebuildFrameLists() {
    if (dirty_) rebuildOrder();
    starting_.clear();
    updating_.clear();
    lateUpdating_.clear();
    for (Component* c : order_) {
        if (!c->enabled_ || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->started_ && c->frameWork_) starting_.push_back(c);
        if (c->frameWork_ & Component::kUpdates) updating_.push_back(c);
        if (c->frameWork_ & Component::kLateUpdates) lateUpdating_.push_back(c);
    }
    frameListsStale_ = false;
}

// The lists are copied: objects made or switched on during a phase join from the next frame.
// Pointers stay valid through the frame because destruction waits for its end. Runnable is still
// asked, for callbacks earlier in the phase that switch off what comes after them.
void SceneManager::runUpdate() {
    if (dirty_ || frameListsStale_) rebuildFrameLists();
    // Every component that has not started yet starts before any update of this frame.
    if (!starting_.empty()) {
        frameList_ = starting_;
        for (Component* c : frameList_) {
            if (c->started_ || !runnable(*c)) continue;
            c->started_ = true;
            c->start();
        }
        std::erase_if(starting_, [](Component* c) { return c->started_; });
    }
    if (dirty_ || frameListsStale_) rebuildFrameLists();  // a start may have switched things
    frameList_ = updating_;
    for (Component* c : frameList_)
        if (c->started_ && runnable(*c)) c->update();
}

void SceneManager::runLateUpdate() {
    if (dirty_ || frameListsStale_) rebuildFrameLists();
    frameList_ = lateUpdating_;
    for (Component* c : frameList_)
        if (c->started_ && runnable(*c)) c->lateUpdate();
}

// Handles to every component of the active objects in update order, for notices that may run
// outside a frame, where a callback may switch scenes and free what comes after it. Notices are
// rare: the walk is made for each.
std::vector<Ref<Component>> SceneManager::liveComponents() {
    std::vector<Ref<Component>> live;
    walkInOrder([&live](GameObject& go) {
        if (!go.activeInHierarchy_) return false;  // nothing below it is told either
        for (auto& c : go.components_)
            live.emplace_back(c.get());
        return true;
    });
    return live;
}

void SceneManager::broadcastFocus(bool focused) {
    for (const Ref<Component>& r : liveComponents())
        if (Component* c = r.get(); c && runnable(*c)) c->onApplicationFocus(focused);
}

void SceneManager::broadcastQuit() {
    for (const Ref<Component>& r : liveComponents())
        if (Component* c = r.get(); c && runnable(*c)) c->onApplicationQuit();
}

// ---- routines ----

RoutineId SceneManager::addRoutine(Component& owner, Routine::Handle h) {
    const RoutineId id = ++nextRoutine_;
    routines_.emplace(id, RoutineEntry{&owner, owner.lifeToken(), h});
    ++owner.routineCount_;
    resume(id);  // runs up to its first wait now
    return id;
}

void SceneManager::eraseRoutine(RoutineMap::iterator it) {
    if (!it->second.ownerLife.expired()) --it->second.owner->routineCount_;
    routines_.erase(it);
}

// Resumes one routine; answers whether it still exists afterwards.
bool SceneManager::resume(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end() || !it->second.handle) return false;
    // An empty handle marks it running: a stop from inside only drops the entry, and the frame
    // is freed here once the routine has reached its next wait.
    Routine::Handle h = std::exchange(it->second.handle, {});
    h.resume();
    it = routines_.find(id);
    const bool dropped = it == routines_.end();
    if (!h.done() && !dropped && !it->second.ownerLife.expired()) {
        it->second.handle = h;
        return true;
    }
    if (!dropped) eraseRoutine(it);
    const std::exception_ptr error = h.promise().error;
    h.destroy();
    if (error) std::rethrow_exception(error);
    return false;
}

void SceneManager::stopRoutine(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    const Routine::Handle h = it->second.handle;
    eraseRoutine(it);  // first: the frame's destructors may stop routines themselves
    if (h) h.destroy();
}

void SceneManager::stopRoutine(const Component& owner, RoutineId id) {
    auto it = routines_.find(id);
    if (it != routines_.end() && it->second.owner == &owner && !it->second.ownerLife.expired())
        stopRoutine(id);
}

void SceneManager::stopRoutinesOf(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    std::vector<RoutineId> ids;
    for (auto& [id, r] : routines_)
        if (r.owner == &owner && !r.ownerLife.expired()) ids.push_back(id);
    for (RoutineId id : ids)
        stopRoutine(id);
}

void SceneManager::resumeRoutines(bool endOfFrame) {
    if (routines_.empty()) return;
    const Time& t = Engine::current().time();
    std::vector<RoutineId> ids;
    ids.reserve(routines_.size());
    for (auto& [id, r] : routines_)
        ids.push_back(id);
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
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                ready = !endOfFrame && laterFrame;
                break;
            case WaitKind::Seconds:
                ready = !endOfFrame && laterFrame && t.time >= w.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = !endOfFrame && laterFrame && t.unscaledTime >= w.until;
                break;
            case WaitKind::Until:
                ready = !endOfFrame && laterFrame && w.pred && w.pred();
                break;
        }
        if (ready) resume(id);
    }
}

// ---- destruction ----

void SceneManager::queueDestroy(GameObject* obj) {
    obj->destroyQueued_ = true;
    pendingDestroy_.emplace_back(obj);
}

void SceneManager::flushDestroyed() {
    // onDestroy callbacks may destroy more: those go in the next round of the same flush.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch)
            if (r) destroyNow(r.get());
    }
}

void SceneManager::destroyNow(GameObject* obj) {
    // The subtree as it is now, parents first.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&obj->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        t->gameObject().dying_ = true;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(*it);
    }
    // By index: callbacks may add components; those never wake on a dying object.
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            stopRoutinesOf(*c);
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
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
        tr.setParentPointer(nullptr);
    } else if (obj->scene_) {
        obj->scene_->removeRoot(obj);
    }
    for (GameObject* go : subtree) {
        // Children made under it by the callbacks above would dangle: they go next, as roots.
        for (Transform* ch : go->transform_.children_) {
            GameObject& late = ch->gameObject();
            if (late.dying_) continue;
            ch->setParentPointer(nullptr);
            late.scene_->addRoot(&late);
            if (!late.destroyQueued_) queueDestroy(&late);
        }
        for (auto& c : go->components_)
            stopRoutinesOf(*c);  // any started by the callbacks
    }
    for (GameObject* go : subtree)
        go->scene_->release(go).reset();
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
    FlagScope switching(switching_);
    if (active_) teardown(*active_);
    active_ = std::make_unique<Scene>(found->second.first, buildIndex);
    Scene& scene = *active_;
    {
        building_ = &scene;
        FlagScope building(scene.building_);
        struct Reset {
            Scene*& p;
            ~Reset() { p = nullptr; }
        } reset{building_};
        found->second.second(scene);
    }
    markDirty();
    // Wake what starts active, depth first: the new scene, then the kept scene, where the
    // builder may have made or moved objects (waking the others again does nothing).
    std::vector<Ref<GameObject>> objects;
    const auto collect = [&](GameObject& go) {
        if (go.activeInHierarchy()) objects.emplace_back(&go);
    };
    scene.forEachObject(collect);
    persistent_->forEachObject(collect);
    for (auto& r : objects)
        if (r && r->activeInHierarchy()) notifyActivated(*r);
}

void SceneManager::loadSceneNow(int buildIndex) {
    if (unloading_) return;
    if (switching_ || Engine::current().inFrame()) {
        loadScene(buildIndex);
        return;
    }
    switchTo(buildIndex);
}

void SceneManager::loadScene(int buildIndex) {
    if (!unloading_) pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!unloading_) asyncLoads_.push_back({buildIndex, op, 0});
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

void SceneManager::unloadAll() {
    FlagScope unloading(unloading_);
    asyncLoads_.clear();
    pendingLoad_ = -1;
    // A few rounds: onDestroy callbacks of one scene may make objects in the other.
    for (int round = 0; round < 8; ++round) {
        if (active_) teardown(*active_);
        teardown(*persistent_);
        flushDestroyed();
        if ((!active_ || active_->roots_.empty()) && persistent_->roots_.empty()) break;
    }
}

}  // namespace engine
