#pragma once
// The two singleton bases of the game's managers.
//
// SingletonSetting<T>: a manager that lives as a component in the scene. Instance() returns the
// registered one, else the first active T in the loaded scenes, else makes one on an object named
// after the type when T::kCreateCheck allows it. Its at-creation step registers it (if the slot
// is free) and runs AwakeAfter, whose base rule destroys a duplicate's whole object. Its destroy
// step runs ResetInstance, which frees the slot only if it still holds this object.
//
// SingletonSettingClass<T>: a plain object (the pools), made on first use and kept until its
// ResetInstance; freed at the start of the next frame.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "toolkit/singleton/RetiredObjects.h"
#include "toolkit/singleton/TypeName.h"

namespace toolkit {

template <class T>
class SingletonSetting : public engine::Component {
  public:
    // Whether Instance() may make the manager when the scene has none. Managers that need
    // references set by the scene builder hide this with false.
    static constexpr bool kCreateCheck = true;

    static T* Instance() {
        if (T* p = _instance.get()) return p;
        _instance = findActive();
        if (T* p = _instance.get()) return p;
        if (T::kCreateCheck) {
            engine::GameObject* go = engine::GameObject::create(typeName<T>());
            T* made = go->addComponent<T>();  // its at-creation step runs now
            _instance = made;
            go->setName(typeName<T>());
            return made;
        }
        engine::log().error("There's no active " + typeName<T>() + " in this scene");
        return nullptr;
    }
    // The registered manager without searching or making one (null while there is none).
    static T* Existing() { return _instance.get(); }

    virtual bool AwakeBefore() { return !_instance; }
    virtual void AwakeAfter() {
        if (_instance && _instance.get() != static_cast<T*>(this))
            engine::GameObject::destroy(&gameObject());
    }
    virtual bool createCheck() { return T::kCreateCheck; }
    virtual void ResetInstance() {
        if (_instance.get() == static_cast<T*>(this)) _instance.reset();
    }

    // The engine's at-creation step.
    void awake() final {
        if (AwakeBefore()) _instance = static_cast<T*>(this);
        AwakeAfter();
    }
    // The destroy step.
    void onDestroy() override { ResetInstance(); }

    // True when this object is the registered manager (a duplicate's set-up must not run).
    bool isRegistered() const { return _instance.get() == static_cast<const T*>(this); }

  protected:
    inline static engine::Ref<T> _instance;

  private:
    static T* findActive() {
        T* found = nullptr;
        engine::Engine::current().scenes().forEachLoaded([&](engine::GameObject& go) {
            if (found || !go.activeInHierarchy() || go.destroying()) return;
            found = go.getComponent<T>();
        });
        return found;
    }
};

template <class T>
class SingletonSettingClass {
  public:
    virtual ~SingletonSettingClass() = default;

    static T* Instance() {
        if (_instance) return _instance.get();
        auto made = std::make_unique<T>();
        if (made->createCheck() && made->AwakeBefore()) {
            _instance = std::move(made);
            _instance->AwakeAfter();
            return _instance.get();
        }
        engine::log().error("There's no active " + typeName<T>() + " in this scene");
        return nullptr;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

    virtual bool AwakeBefore() { return true; }
    virtual void AwakeAfter() {}
    virtual bool createCheck() { return true; }
    // Clears the registration (only the registered object's own call does). It may be the
    // caller: it stays readable until the next frame begins, then it is freed (RetiredObjects).
    virtual void ResetInstance() {
        if (_instance && _instance.get() == static_cast<T*>(this))
            RetiredObjects::keep(std::shared_ptr<T>(std::move(_instance)));
    }

  protected:
    inline static std::unique_ptr<T> _instance;
};

}  // namespace toolkit
