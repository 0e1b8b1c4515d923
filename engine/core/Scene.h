#pragma once
// A scene: the object trees of one level of the game, built by a builder function.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return owned_.size(); }
    // True while the builder runs: objects made then wake up together when the scene starts.
    bool building() const { return building_; }

    // First object with this name, depth first from the roots (inactive ones too).
    GameObject* findByName(std::string_view name) const;
    // Every object depth first from the roots, inactive ones too.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    GameObject* adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> release(GameObject* obj);
    void addRoot(GameObject* obj);
    void removeRoot(GameObject* obj);

    std::string name_;
    int buildIndex_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
