#pragma once
// Animation events call operations by name on the animator's object. Plain operations come from
// Component::registerOperation; a component that wants the event's string as well mixes this in:
//
//   class EventRelay : public Component, public AnimEventReceiver {
//   public:
//       EventRelay() {
//           registerEventHandler("EventCall", [this](std::string_view tag) { relay(tag); });
//       }
//   };
//
// An event without a string passes "" to such handlers.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimEventReceiver {
  public:
    using Handler = std::function<void(std::string_view arg)>;

    virtual ~AnimEventReceiver() = default;

    void registerEventHandler(std::string name, Handler fn);
    // False when this receiver has no handler of that name.
    bool invokeEventHandler(std::string_view name, std::string_view arg);

  private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

// Delivers an event to every component of the object, in component order: a receiver's string
// handler if it has one of that name, else the component's plain operation. Answers whether any
// component took it.
bool sendAnimEvent(GameObject& go, std::string_view function, std::string_view arg);

}  // namespace engine
