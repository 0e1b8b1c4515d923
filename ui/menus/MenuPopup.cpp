/*
 * Opens and closes a menu, using showing as the guard: a repeated open or close does nothing, so
 * the sound and the field lock follow real changes only.
 */
#include "ui/menus/MenuPopup.h"

#include "engine/core/GameObject.h"
#include "ui/common/UIManager.h"

namespace ui {

void MenuPopup::openMenu() {
    if (showing()) return;
    if (UIManager* manager = ctx().screens.get()) {
        manager->uiBtnSound();
        manager->onBG();
    }
    // Set before the activation, so code that runs because of it, such as hideUntilOpened, already
    // finds the menu opened.
    open_ = true;
    transform().setAsLastSibling();
    gameObject().setActive(true);
}

void MenuPopup::closeBtn() {
    if (!showing()) return;
    if (UIManager* manager = ctx().screens.get()) {
        manager->uiBackBtnSound();
        manager->offBG();
    }
    open_ = false;
    gameObject().setActive(false);
}

bool MenuPopup::showing() const {
    return open_ && gameObject().activeSelf();
}

void MenuPopup::hideUntilOpened() {
    if (!open_) gameObject().setActive(false);
}

}  // namespace ui
