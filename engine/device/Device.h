#pragma once
// The engine's device services: the implementation in use (the desktop's unless a platform or a
// test sets another), reached through the current engine.
#include <memory>

#include "engine/device/DeviceServices.h"

namespace engine {

class Engine;
class DesktopDevice;

class Device {
  public:
    explicit Device(Engine& engine);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    static Device& get();  // of the current engine

    DeviceServices& services() { return *services_; }
    // Null puts a fresh platform implementation back (the desktop's, or without it
    // OfflineDevice).
    void setServices(std::unique_ptr<DeviceServices> services);
    // The implementation when it is the desktop's, else null (always, without the desktop).
    DesktopDevice* desktop();

  private:
    std::unique_ptr<DeviceServices> services_;
};

// Short hand for the current engine's device services.
DeviceServices& device();

}  // namespace engine
