#pragma once
// What the upgrade menu and the quest menu share as popups: a button on the head-up display
// opens one over the dimmed field, its close button (or the back key) closes it. Each menu
// stands active below the screens' InitParent when the scene starts, wires its rows in init and
// then hides until the player opens it; its rows keep following the farm while it is hidden.
#include "engine/core/Component.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/common/UiContext.h"

namespace ui {

class MenuPopup : public engine::Component, public toolkit::I_Init, public UsesUiContext {
  public:
    // The head-up display's button: the menu sound, the dim and the field lock, the menu in
    // front of every popup opened before it.
    void openMenu();
    // The close button: the back sound, the field unlocked, the menu hidden.
    void closeBtn();
    bool showing() const;

  protected:
    // The end of a menu's init: hidden unless the player has opened it already.
    void hideUntilOpened();

  private:
    bool open_ = false;
};

}  // namespace ui
