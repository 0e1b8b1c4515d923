#pragma once
// Calls from the farm's books out to parts of the game that are built on top of them (the farm
// controller, the popups, the pools). Whoever owns the far end sets the hook at its set-up and
// clears it when it goes away; an unset hook is skipped, so the books work on their own.
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace farm {

struct Hooks {
    // The toast popup: a short refusal text for the player.
    static inline std::function<void(const std::string&)> toast;
    // The farm controller's collection badge (on when a kind's collection reward can be claimed).
    static inline std::function<void(bool)> collectionAlert;
    // The farm controller's head-up display refresh (after the field maxima change).
    static inline std::function<void()> hudRefresh;
    // The egg and chicken pools' active-count change events, fired after a field-size upgrade so
    // the gauges and the buy button look at the new maximum.
    static inline std::function<void()> eggFieldMaxChanged;
    static inline std::function<void()> chickenFieldMaxChanged;
    // The chicken-unlocked popup, opened with a newly reached highest level.
    static inline std::function<void(int)> chickenLvOpenPopup;

    static void clearAll() {
        toast = nullptr;
        collectionAlert = nullptr;
        hudRefresh = nullptr;
        eggFieldMaxChanged = nullptr;
        chickenFieldMaxChanged = nullptr;
        chickenLvOpenPopup = nullptr;
    }
};

// Shows a toast, or writes it to the debug log while no popup has taken the hook.
inline void showToast(const std::string& text) {
    if (Hooks::toast) {
        Hooks::toast(text);
        return;
    }
    engine::log().info("toast: " + text);
}

}  // namespace farm
