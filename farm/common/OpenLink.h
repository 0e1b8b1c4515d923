#pragma once
// Opens a web or mail link with the desktop's handler. Every link is written to the debug log;
// it is handed to the desktop only once the program has a window (the app turns that on), so
// headless runs and tests never start a browser.
#include <string>

namespace farm {

struct OpenLink {
    // Runs xdg-open with the link as its only argument (no shell). Off until the app says so.
    static inline bool desktop = false;

    static void open(const std::string& url);
};

}  // namespace farm
