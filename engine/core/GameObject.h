#pragma once
// A named scene object: a transform, components, an own active flag and a layer.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Makes an object under the parent, or at the root of the scene being built or the active
    // scene. Created active.
    static GameObject* create(std::string name, Transform* parent = nullptr);
    static GameObject* create(std::string name, Scene& scene);
    // Destroys the object and its children at the end of the frame; handles then read empty.
    static void destroy(GameObject* obj);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // Destroyed at the end of this frame: it, or an object above it, was destroyed.
    bool destroying() const;

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Moves the object (a root) into the persistent scene that outlives scene loads.
    void dontDestroyOnLoad();

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->frameWork_ = frameWorkOf<T>();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first; inactive objects are skipped unless asked.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The nearest T on this object or above it.
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that registered it; answers whether any did.
    bool sendMessage(std::string_view operation);

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

    void attach(std::unique_ptr<Component> c);
    // A member still of type "Component::*" is Component's own, empty one: not overridden.
    template <class T>
    static constexpr unsigned char frameWorkOf() {
        using Own = void (Component::*)();
        return (std::is_same_v<decltype(&T::start), Own> ? 0 : Component::kStarts) |
               (std::is_same_v<decltype(&T::update), Own> ? 0 : Component::kUpdates) |
               (std::is_same_v<decltype(&T::lateUpdate), Own> ? 0 : Component::kLateUpdates);
    }
    void refreshHierarchyState(bool notify);
    template <class T>
    static void collectInChildren(GameObject& go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto* c : go.getComponents<T>())
            out.push_back(c);
        for (Transform* ch : go.transform().children())
            collectInChildren<T>(ch->gameObject(), includeInactive, out);
    }

    std::string name_;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;  // destroy() was called on this object itself
    bool dying_ = false;          // being torn down right now (its onDisable/onDestroy run)
    int layer_ = 0;
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace engine
