#pragma once
// What the chickens on the field share, kept by the spawner that placed them: where they wander,
// and the news of one picked up or put down. The spawner hands itself to every chicken it places
// (a chicken to the one its merge makes), so no chicken looks the spawner up.
#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"

namespace farm {

class Merge_Chicken;

class Flock {
  public:
    virtual ~Flock() = default;

    // A random point of the wander area.
    virtual engine::Vec3 createMovePoint() const = 0;
    // Every chicken of the flock hears when one is picked up (true) or put down (false); the
    // others of its kind show or drop the merge-candidate ring.
    engine::CallbackList<Merge_Chicken&, bool> selectEffectCall;
};

}  // namespace farm
