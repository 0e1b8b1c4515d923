#include "toolkit/sprite/AnimationEventManager.h"

#include "engine/core/GameObject.h"

namespace toolkit {

AnimationEventManager::AnimationEventManager() {
    registerEventHandler("EventCall", [this](std::string_view tag) { EventCall(tag); });
}

void AnimationEventManager::EventCall(std::string_view eventTag) {
    // By index, with the entry's values copied: a call may add entries or change this list.
    const std::string tag(eventTag);
    for (std::size_t i = 0; i < eventList.size(); ++i) {
        EventSet& e = eventList[i];
        engine::Component* receiver = e.component.get();
        if (!receiver || !e.isEnable || e.eventTag != tag) continue;
        e.isEnable = e.isMany;
        const std::string funcName = e.funcName;
        receiver->gameObject().sendMessage(funcName);
    }
}

}  // namespace toolkit
