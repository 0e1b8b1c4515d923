#pragma once
// Scenes by build index, the persistent scene, loading (at once, at the end of the frame or in
// the background), and the per-frame calls into every component.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A background load. progress climbs to 0.9 and stops there until allowSceneActivation is set;
// the scene then switches at the end of that frame and progress becomes 1.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }

    // Switches now: the old scene is torn down, the new one built and woken. For start-up and
    // tests. Inside a frame, or while another switch is under way, it works as loadScene.
    void loadSceneNow(int buildIndex);
    // Switches at the end of the current frame.
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    // True while a scene builder runs: what it makes, in any scene, wakes once it has finished.
    bool building() const { return building_ != nullptr; }
    Scene& persistentScene() { return *persistent_; }
    // The scene that new root objects go to: the one being built, else the active one.
    Scene* creationScene() const;

    // First component of type T on an active object in the loaded scenes, or null.
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachLoaded([&](GameObject& go) {
            if (found || !go.activeInHierarchy()) return;
            found = go.getComponent<T>();
        });
        return found;
    }
    // First object named so in the loaded scenes (active ones first), or null.
    GameObject* findObject(std::string_view name) const;
    void forEachLoaded(const std::function<void(GameObject&)>& fn) const;

    // ---- frame phases, driven by the Engine ----
    void runUpdate();
    void runLateUpdate();
    void resumeRoutines(bool endOfFrame);
    void flushDestroyed();
    void applyPendingLoad();
    void broadcastFocus(bool focused);
    void broadcastQuit();
    void unloadAll();  // tears down every scene (app exit)

    // ---- used by GameObject and Component ----
    void markDirty() {
        dirty_ = true;
        ++generation_;
    }
    // The object was switched on or off: the frame's lists are made again from the update order,
    // unless nothing on it or below it has frame work (a picture blinking on and off).
    void markSwitched(GameObject& go);
    // Changes with every change of the hierarchy (objects made, destroyed, moved, switched on or
    // off, components added): what is cached from a walk of it is good while this stays.
    std::uint64_t generation() const { return generation_; }
    // A component was switched on or off: the frame's lists are made again before the next phase.
    void markFrameListsStale() { frameListsStale_ = true; }
    void queueDestroy(GameObject* obj);
    RoutineId addRoutine(Component& owner, Routine::Handle h);
    void stopRoutine(RoutineId id);
    void stopRoutine(const Component& owner, RoutineId id);  // only if owner started it
    void stopRoutinesOf(const Component& owner);
    std::size_t routineCount() const { return routines_.size(); }

    // Activation transitions: calls awake/onEnable/onDisable as the hierarchy state changes.
    void notifyActivated(GameObject& go);
    void notifyDeactivated(GameObject& go);
    void wake(Component& c);  // awake (once) then onEnable if enabled

  private:
    struct RoutineEntry {
        Component* owner;
        std::weak_ptr<char> ownerLife;
        Routine::Handle handle;
    };
    using RoutineMap = std::map<RoutineId, RoutineEntry>;
    static bool runnable(const Component& c);
    template <class Visit>
    void walkInOrder(Visit&& visit);
    void rebuildOrder();
    void rebuildFrameLists();
    std::vector<Ref<Component>> liveComponents();
    void teardown(Scene& scene);
    void destroyNow(GameObject* obj);
    void switchTo(int buildIndex);
    bool resume(RoutineId id);
    void eraseRoutine(RoutineMap::iterator it);

    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    bool switching_ = false;  // tearing down, building or waking a scene
    bool unloading_ = false;  // app exit: no more loads
    // Handles, not pointers: a queued object may go before the flush (with its scene, say).
    std::vector<Ref<GameObject>> pendingDestroy_;
    int pendingLoad_ = -1;
    struct Async {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        int framesLoading = 0;
    };
    std::vector<Async> asyncLoads_;
    bool dirty_ = true;
    std::uint64_t generation_ = 1;
    // Components with frame work of every object, active or not, depth first: the hierarchy's
    // order, which switching objects on and off does not change.
    std::vector<Component*> order_;
    // From order_, the enabled ones on active objects, in the same order: those not started yet,
    // those with an update, those with a late update.
    bool frameListsStale_ = true;
    std::vector<Component*> starting_, updating_, lateUpdating_;
    std::vector<Component*> frameList_;  // this phase's copy of a list (kept for its capacity)
    std::vector<GameObject*> walk_;      // scratch stack of the walks of the hierarchy
    RoutineMap routines_;
    RoutineId nextRoutine_ = 0;
};

}  // namespace engine
