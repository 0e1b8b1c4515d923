#pragma once
// A pressable widget. Its target image (by default the Image on its object) is tinted while held
// and greyed when not interactable; a disabled button swallows touches but raises nothing.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
  public:
    CallbackList<> onClick;
    CallbackList<> onPointerDown;
    CallbackList<> onPointerUp;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool held() const { return held_; }

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);

    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    void awake() override;
    void onDisable() override;

    bool acceptsPress() const override { return true; }
    void handlePointerDown(const PointerEvent& e) override;
    void handlePointerUp(const PointerEvent& e) override;
    void handleClick(const PointerEvent& e) override;

  private:
    void applyTint();
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool held_ = false;
};

}  // namespace engine
