#pragma once
// Opens a web or mail link with the device's opener (engine::DeviceServices::openLink). Every
// link is written to the debug log; it is handed to the device only once the program has a
// window (the app turns that on), so headless runs and tests never start a browser.
#include <string>

namespace farm {

struct OpenLink {
    // Hands links to the device's opener. Off until the app says so.
    static inline bool desktop = false;

    static void open(const std::string& url);
};

}  // namespace farm
