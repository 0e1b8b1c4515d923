#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle operations:
//   awake        once, when the object is first active in the hierarchy (at creation if it is)
//   onEnable     each time the component becomes active and enabled
//   start        once, before its first update
//   update       every frame while active and enabled, then lateUpdate
//   onDisable    each time it stops being active and enabled
//   onDestroy    once, when destroyed (only if awake ran)
//   onApplicationFocus(bool), onApplicationQuit: app-wide notices
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and awake (a component made by a scene
    // builder is not, until the builder has finished).
    inline bool isActiveAndEnabled() const;  // defined in GameObject.h: the frame loop asks it
    bool awoken() const { return awoken_; }

    // Operations that animation events and by-name calls may reach.
    void registerOperation(std::string name, std::function<void()> fn);
    bool invokeOperation(std::string_view name);  // false when this component has no such name

    // Starts a routine; it runs at once up to its first wait. Stopped when the object is
    // deactivated or destroyed (disabling the component alone does not stop it). The id can stop
    // it early; refused, with a log line and id 0, while the object is inactive.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);  // only a routine this component started
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    // Which of start, update and lateUpdate this kind of component has (GameObject::addComponent
    // tells): the frame visits only those that have one.
    enum FrameWork : unsigned char { kStarts = 1, kUpdates = 2, kLateUpdates = 4, kAll = 7 };

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    GameObject* owner_ = nullptr;
    unsigned char frameWork_ = kAll;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    int routineCount_ = 0;  // live routines, so teardown skips the search when there are none
    std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
