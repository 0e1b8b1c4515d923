#pragma once
// Field actors that a finger can pick up. Every position is a screen position in pixels, as the
// touch reports it (top-left origin, y down).
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace toolkit {

// Implemented by components only: the dispatcher holds an actor through a handle (engine::Ref),
// which needs a scene object behind the interface.
class IClickSelect {
  public:
    virtual ~IClickSelect() = default;
    virtual void clickDown(engine::Vec2 viewPos) = 0;
    virtual void clickDrag(engine::Vec2 viewPos) = 0;
    virtual void clickUp(engine::Vec2 viewPos) = 0;
};

// Trigger relay for actors that want to hear about overlaps; nothing in the game uses it yet.
class ITriggerReceiver {
  public:
    virtual ~ITriggerReceiver() = default;
    virtual void onEnter(engine::Transform& other) = 0;
    virtual void onStay(engine::Transform& other) = 0;
    virtual void onExit(engine::Transform& other) = 0;
};

}  // namespace toolkit
