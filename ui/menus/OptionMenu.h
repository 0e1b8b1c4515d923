#pragma once
// The options menu: the two sound switches (each drawn on or off as the sound manager has it),
// the app's version, the way into the reset of the saved game, and the problem report, a mail
// the player's mail app opens with the device and the version filled in.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/menus/MenuPopup.h"

namespace engine {
class GameObject;
}

namespace ui {

class OptionMenu : public MenuPopup {
  public:
    // Each switch's two drawings; the one that matches the sound manager's mute state shows.
    engine::Ref<engine::GameObject> bgmOn, bgmOff, effectOn, effectOff;
    engine::Ref<engine::Text> versionText;
    // Opens the reset confirmation (the farm's own panel, where the player types the word).
    std::function<void()> openReset;

    // The version text once; then hidden until the player opens the menu.
    void init() override;
    // Every opening draws the switches as the sound is now.
    void onEnable() override;

    // The switches' buttons: the farm controller saves the switch, the drawings follow.
    void setMusicMuted(bool mute);
    void setEffectsMuted(bool mute);
    // The reset button: this menu closes, the confirmation opens.
    void resetBtn();
    // The problem report: a mailto: link to the report address, through the device's opener.
    void bugReportBtn();

    // The switches as drawn now: for scripts and tests.
    bool musicDrawnOn() const;
    bool effectsDrawnOn() const;

  private:
    void drawSwitches();
};

}  // namespace ui
