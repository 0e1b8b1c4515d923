/*
 * Routes a named animation event to the components of one object, offering it with its string to a
 * component's handler map first and calling the plain operation only if that has no match.
 */
#include "engine/anim/AnimEventReceiver.h"

#include "engine/core/GameObject.h"

namespace engine {

void AnimEventReceiver::registerEventHandler(std::string name, Handler fn) {
    // A second registration under the same name replaces the first.
    handlers_[std::move(name)] = std::move(fn);
}

bool AnimEventReceiver::invokeEventHandler(std::string_view name, std::string_view arg) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    auto fn = it->second;  // the handler may register others
    fn(arg);
    return true;
}

bool sendAnimEvent(GameObject& go, std::string_view function, std::string_view arg) {
    bool any = false;
    // A snapshot: a handler may add components.
    for (Component* c : go.getComponents<Component>()) {
        auto* receiver = dynamic_cast<AnimEventReceiver*>(c);
        if (receiver && receiver->invokeEventHandler(function, arg))
            any = true;
        else
            any |= c->invokeOperation(function);
    }
    return any;
}

}  // namespace engine
