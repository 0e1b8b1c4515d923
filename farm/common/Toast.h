#pragma once
// The farm's toast: a short text for the player, shown by whoever shows the scene's toasts.
#include <string>

#include "toolkit/util/Toasts.h"

namespace farm {

inline void showToast(const std::string& text) {
    toolkit::showToast(text);
}

}  // namespace farm
