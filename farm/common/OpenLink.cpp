#include "farm/common/OpenLink.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace farm {

void OpenLink::open(const std::string& url) {
    // The device's opener logs the link itself (and refuses what it must not open).
    if (desktop)
        engine::device().openLink(url);
    else
        engine::log().info("open link: " + url);
}

}  // namespace farm
