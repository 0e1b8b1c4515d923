#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* go = GameObject::create(prefab.name, parent);
    // Built while inactive, so every component wakes together when the copy is switched on.
    go->setActive(false);
    if (prefab.build) prefab.build(*go);
    go->setActive(prefab.active);
    return go;
}

}  // namespace engine
