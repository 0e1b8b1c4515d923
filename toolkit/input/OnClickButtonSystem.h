#pragma once
// Hold-to-repeat for an interface button: the action runs once at the press, then again and
// again while the finger stays down, the interval falling from createSpeedSet.x to
// createSpeedSet.y over createSpeedSet.z seconds (ease-in cubic). Sits next to an engine Button,
// whose pointer-down and pointer-up lists it joins.
//
// stopBtn releases every live hold button of the engine at once (the field lock uses it); the
// buttons are listed in an engine service, so each engine (each test) has its own.
#include <functional>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Button;
class Engine;
}

namespace toolkit {

// The engine's live hold buttons, each listening with its stopBtnUp.
class HoldButtons {
  public:
    explicit HoldButtons(engine::Engine&) {}
    static HoldButtons& get();  // the current engine's
    engine::CallbackList<> stopAll;
};

class OnClickButtonSystem : public engine::Component {
  public:
    // Releases every live hold button of the current engine.
    static void stopBtn();

    bool isLock = false;      // no repeats (the call at the press still happens)
    bool isCreating = false;  // a hold is under way and may repeat
    bool isMany = true;       // false: one repeat per press
    bool isOne = true;        // a repeat may still happen in this press
    engine::Vec3 createSpeedSet{0.6f, 0.2f, 1.0f};  // first interval, last interval, ramp seconds
    float createSpeed = 0;                          // current interval
    float createTemp = 0;                           // seconds since the last call
    engine::TweenHandle btnSpeedTween;              // drives createSpeed; paused on release
    std::function<void()> btnAction;

    // The Button it listens to: the one on its own object unless set before awake.
    engine::Button* button() const { return button_.get(); }
    void setButton(engine::Button* button);

    // The Button's pointer handlers; public so a screen can drive a button of its own.
    void pointerDown();
    void pointerUp();

    // Whether repeats may go on; the buy button stops them when the field is full.
    virtual bool createStopCheck() { return true; }
    void stopBtnUp();

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void runAction();
    void unhook();

    engine::Ref<engine::Button> button_;
    engine::CallbackId downId_ = 0, upId_ = 0, stopId_ = 0;
};

}  // namespace toolkit
