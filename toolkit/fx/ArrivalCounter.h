#pragma once
// A head-up counter that waits for the icons flying to it. The books change at once (a sale pays
// its gold the moment it is made, and saves it); only what the counter shows stays at the value
// the player saw until the last flying coin lands on it, and then takes the newest one with a
// small pop. The throw effect tells it how long the icons fly.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace toolkit {

class ArrivalCounter : public engine::Component {
  public:
    static constexpr float kPopTime = 0.15f;
    static constexpr float kPopScale = 1.25f;

    engine::Ref<engine::Text> text;

    // Icons are on their way and the last lands `seconds` of game time from now.
    void holdFor(float seconds);
    bool holding() const { return left_ > 0; }

    void lateUpdate() override;
    void onDisable() override;

  private:
    void release();

    std::string shown_;   // what the player saw at the end of the last frame
    std::string latest_;  // the newest value written while held
    float left_ = 0;
    float pop_ = 0;
};

}  // namespace toolkit
