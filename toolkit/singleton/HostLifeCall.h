#pragma once
// Relays the lifecycle moments of the object it sits on to callback lists, so code that does not
// own the object (the sound manager, for one) can hear when it is switched off or destroyed.
// Each list receives the object's transform.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace toolkit {

class HostLifeCall : public engine::Component {
  public:
    engine::CallbackList<engine::Transform&> creationCall;      // awake
    engine::CallbackList<engine::Transform&> firstFrameCall;    // start
    engine::CallbackList<engine::Transform&> activationCall;    // onEnable
    engine::CallbackList<engine::Transform&> deactivationCall;  // onDisable
    engine::CallbackList<engine::Transform&> destructionCall;   // onDestroy

    void awake() override { creationCall(transform()); }
    void start() override { firstFrameCall(transform()); }
    void onEnable() override { activationCall(transform()); }
    void onDisable() override { deactivationCall(transform()); }
    void onDestroy() override { destructionCall(transform()); }
};

}  // namespace toolkit
