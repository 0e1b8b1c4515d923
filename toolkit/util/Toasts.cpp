#include "toolkit/util/Toasts.h"

namespace toolkit {

void showToast(const std::string& text) {
    // Always in the log too: a headless run and its tests read what the player was told there.
    engine::log().info("toast: " + text);
    if (Toasts* toasts = Toasts::Existing()) toasts->shown(text);
}

}  // namespace toolkit
