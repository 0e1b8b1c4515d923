#pragma once
// Opens a web or mail link with the desktop's handler. Every link is written to the debug log;
// it is handed to the desktop only once the program has a window (the app turns that on), so
// headless runs and tests never start a browser.
#include <functional>
#include <string>

namespace farm {

struct OpenLink {
    // Runs xdg-open with the link as its only argument (no shell). Off until the app says so.
    static inline bool desktop = false;
    // Replaces the desktop handler (tests); called instead of it while set.
    static inline std::function<void(const std::string&)> handler;

    static void open(const std::string& url);
};

}  // namespace farm
