#pragma once
// Moves every animator on once per frame, in the AfterLateUpdate phase, in the order they woke.
// An engine service; animators join at awake and leave at onDestroy.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class Engine;

class AnimatorSystem {
  public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    std::size_t count() const;

  private:
    friend class Animator;
    void add(Animator& a);
    void remove(Animator& a);
    void tick();

    Engine& engine_;
    std::vector<Animator*> animators_;  // null where one left during a tick
    bool ticking_ = false;
};

}  // namespace engine
