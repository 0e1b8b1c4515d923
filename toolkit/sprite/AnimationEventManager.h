#pragma once
// Turns a tagged animation event into a by-name call on a chosen component's object. A clip
// raises "EventCall" with its tag as the string argument; every enabled entry with that exact tag
// fires, in list order. A one-shot entry (isMany false) switches itself off when it fires.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace toolkit {

class AnimationEventManager : public engine::Component, public engine::AnimEventReceiver {
  public:
    struct EventSet {
        std::string eventTag;
        engine::Ref<engine::Component> component;  // receiver; the call goes to its object
        std::string funcName;
        bool isEnable = true;
        bool isMany = false;
    };

    std::vector<EventSet> eventList;

    AnimationEventManager();

    void EventCall(std::string_view eventTag);
};

}  // namespace toolkit
