#pragma once
// A template: data plus a builder that makes a fresh object tree. Copying a template builds one;
// the copy starts with the template's active state.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    bool active = true;
    std::function<void(GameObject&)> build;  // adds components and children to the new root

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy under the parent (null: the scene root).
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
