/*
 * Picks the platform's device services and keeps one implementation in use behind the current
 * engine. The input phase hook runs its update() once a frame. services_ is never null: the
 * constructor and a null swap both fall back to platformDevice().
 */
#include "engine/device/Device.h"

#include "engine/core/Engine.h"
#include "engine/device/OfflineDevice.h"
#if EGGFARM_DESKTOP
#include "engine/device/DesktopDevice.h"
#endif

namespace engine {

namespace {
// The platform's own, until a port sets another.
std::unique_ptr<DeviceServices> platformDevice() {
#if EGGFARM_DESKTOP
    return std::make_unique<DesktopDevice>();
#else
    return std::make_unique<OfflineDevice>();
#endif
}
}  // namespace

Device::Device(Engine& engine) : services_(platformDevice()) {
    // Reads services_ anew each frame, so an implementation set later gets the updates.
    engine.addHook(FramePhase::Input, [this] { services_->update(); });
}

Device::~Device() = default;

Device& Device::get() {
    return Engine::current().service<Device>();
}

void Device::setServices(std::unique_ptr<DeviceServices> services) {
    services_ = services ? std::move(services) : platformDevice();
}

DesktopDevice* Device::desktop() {
#if EGGFARM_DESKTOP
    return dynamic_cast<DesktopDevice*>(services_.get());
#else
    return nullptr;
#endif
}

DeviceServices& device() {
    return Device::get().services();
}

}  // namespace engine
