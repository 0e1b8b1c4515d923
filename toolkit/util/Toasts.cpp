#include "toolkit/util/Toasts.h"

namespace toolkit {

void showToast(const std::string& text) {
    Toasts* toasts = Toasts::Existing();
    if (!toasts || toasts->shown.empty()) {
        engine::log().info("toast: " + text);
        return;
    }
    toasts->shown(text);
}

}  // namespace toolkit
