/*
 * Owns the scene's objects in one list and tracks the tree roots separately as plain pointers, so
 * adopting or releasing an object leaves the roots untouched.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    owned_.push_back(std::move(obj));
    return owned_.back().get();
}

std::unique_ptr<GameObject> Scene::release(GameObject* obj) {
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == obj; });
    if (it == owned_.end()) return nullptr;
    // The last entry fills the gap, so owned_ keeps no order: releasing A from A, B, C leaves C,
    // B.
    std::unique_ptr<GameObject> out = std::move(*it);
    *it = std::move(owned_.back());
    owned_.pop_back();
    return out;
}

void Scene::addRoot(GameObject* obj) {
    roots_.push_back(obj);
}

void Scene::removeRoot(GameObject* obj) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // Pushed in reverse so the first root is popped first: roots A and B, with C under A, are
    // visited as A, C, B.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // The children are read after this call, so fn must not free the object.
        fn(*go);
        const auto& ch = go->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
}

GameObject* Scene::findByName(std::string_view name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& go) {
        // The walk can't stop early, so later matches are skipped.
        if (!found && go.name() == name) found = &go;
    });
    return found;
}

}  // namespace engine
