#pragma once
// What the field's actors read of the farm controller above them, and the one thing they ask of
// it: the flags that hold laying and the basket, the basket and the egg floor, and the reward
// icons that fly to a counter. The controller implements it; the scene builder hands it to the
// spawners, which hand it to every actor they place (a chicken to the eggs it lays). An actor
// without one (a test scene without a controller) skips what it would have done.
#include "farm/model/Gifts.h"

namespace engine {
class Transform;
}

namespace farm {

class EggFloorInputReceive;

class FieldControl {
  public:
    virtual ~FieldControl() = default;

    // The basket the eggs fly into and the field's actors keep off; null: none.
    virtual engine::Transform* basket() const = 0;
    // The floor a touch goes to when no actor is under the finger; null: none.
    virtual EggFloorInputReceive* eggFloor() const = 0;
    // The saved game is being reset: pooled actors skip their count bookkeeping.
    virtual bool resetting() const = 0;
    // The field holds its maximum of eggs: chickens lay none.
    virtual bool eggFieldFull() const = 0;
    // The tutorial holds the chickens' laying timers.
    virtual bool tutorialRuns() const = 0;
    // The fast-laying buff runs.
    virtual bool fastLaying() const = 0;
    // Swiped eggs may not enter the basket.
    virtual bool basketLocked() const = 0;
    // `count` icons of a gift's kind fly from `from` to its counter in `time` seconds.
    virtual void flyRewardIcons(DroneKind kind, int count, float time, engine::Transform* from) = 0;
};

}  // namespace farm
