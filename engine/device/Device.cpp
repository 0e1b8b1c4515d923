#include "engine/device/Device.h"

#include "engine/core/Engine.h"
#include "engine/device/DesktopDevice.h"

namespace engine {

Device::Device(Engine& engine) : services_(std::make_unique<DesktopDevice>()) {
    engine.addHook(FramePhase::Input, [this] { services_->update(); });
}

Device::~Device() = default;

Device& Device::get() {
    return Engine::current().service<Device>();
}

void Device::setServices(std::unique_ptr<DeviceServices> services) {
    services_ = services ? std::move(services) : std::make_unique<DesktopDevice>();
}

DesktopDevice* Device::desktop() {
    return dynamic_cast<DesktopDevice*>(services_.get());
}

DeviceServices& device() {
    return Device::get().services();
}

}  // namespace engine
