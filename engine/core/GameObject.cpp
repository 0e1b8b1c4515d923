#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::create(std::string name, Scene& scene) {
    GameObject* go = scene.adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    scene.addRoot(go);
    go->refreshHierarchyState(true);
    Engine::current().scenes().markDirty();
    return go;
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    Scene* scene =
        parent ? parent->gameObject().scene() : Engine::current().scenes().creationScene();
    GameObject* go = scene->adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent) {
        go->transform_.setParentPointer(parent);
        parent->children_.push_back(&go->transform_);
    } else {
        scene->addRoot(go);
    }
    go->refreshHierarchyState(true);
    Engine::current().scenes().markDirty();
    return go;
}

void GameObject::destroy(GameObject* obj) {
    if (!obj || obj->destroyQueued_ || obj->dying_) return;
    Engine::current().scenes().queueDestroy(obj);
}

bool GameObject::destroying() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().destroyQueued_ || t->gameObject().dying_) return true;
    return false;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshHierarchyState(true);
    Engine::current().scenes().markSwitched(*this);
}

void GameObject::dontDestroyOnLoad() {
    auto& sm = Engine::current().scenes();
    Scene& keep = sm.persistentScene();
    if (scene_ == &keep || dying_) return;
    if (transform_.parent()) transform_.setParent(nullptr, true);
    if (transform_.parent()) return;  // the move was refused
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* ch : t->children())
            stack.push_back(ch);
    }
    Scene* old = scene_;
    old->removeRoot(this);
    for (GameObject* go : subtree)
        keep.adopt(old->release(go));
    keep.addRoot(this);
    sm.markDirty();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    auto& sm = Engine::current().scenes();
    sm.markDirty();
    if (activeInHierarchy_ && !sm.building()) sm.wake(*raw);
}

// Recomputes the hierarchy state of this subtree, then tells every component whose state changed,
// in depth-first order. Every flag is set before the first notice, so callbacks see the final
// state of the whole subtree. While a scene builder runs, switching on waits for it to finish
// (the scene then wakes everything active); switching off is told at once, since it may concern
// objects that are awake already.
void GameObject::refreshHierarchyState(bool notify) {
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        Transform* p = go->transform_.parent();
        const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        const bool now = go->activeSelf_ && parentActive;
        if (now != go->activeInHierarchy_) {
            go->activeInHierarchy_ = now;
            changed.emplace_back(go, now);
        } else if (go != this) {
            continue;  // unchanged below here
        }
        const auto& ch = go->transform_.children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    if (!notify || changed.empty()) return;
    auto& sm = Engine::current().scenes();
    for (auto& [go, active] : changed) {
        if (go->activeInHierarchy_ != active) continue;  // changed again by a callback
        if (!active)
            sm.notifyDeactivated(*go);
        else if (!sm.building())
            sm.notifyActivated(*go);
    }
}

bool GameObject::sendMessage(std::string_view operation) {
    bool any = false;
    std::vector<Component*> snapshot;
    for (auto& c : components_)
        snapshot.push_back(c.get());
    for (Component* c : snapshot)
        any |= c->invokeOperation(operation);
    return any;
}

}  // namespace engine
