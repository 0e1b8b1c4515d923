#pragma once
// The toast: a short Korean text that an animation fades in and out over the game, with a beep.
// The only way a refused action is reported to the player. A second toast replaces the text at
// once and starts the animation again.
//
// At its set-up it subscribes to the scene's toasts (toolkit::Toasts, handed by the UI builder).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "toolkit/singleton/Singleton.h"
#include "ui/common/UiContext.h"

namespace toolkit {
class Toasts;
}

namespace ui {

class AlertPopup : public toolkit::SingletonSetting<AlertPopup>, public UsesUiContext {
  public:
    static constexpr const char* kTrigger = "Alert";

    engine::Ref<engine::Animator> ani_;
    engine::Ref<engine::Text> messageText;
    // The scene's toasts this popup shows (set by the UI builder).
    engine::Ref<toolkit::Toasts> toasts;

    void callAlert(const std::string& message);

    void AwakeAfter() override;
};

}  // namespace ui
