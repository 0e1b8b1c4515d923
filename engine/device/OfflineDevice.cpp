/*
 * Logs each link asked for and keeps it in order, opening nothing.
 */
#include "engine/device/OfflineDevice.h"

#include "engine/core/Engine.h"

namespace engine {

void OfflineDevice::openLink(const std::string& url) {
    log().info("open link: " + url + " (no link opener on this device: not opened)");
    links_.push_back(url);
}

}  // namespace engine
