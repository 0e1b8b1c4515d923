#pragma once
// What the game asks of the device it runs on: open a link (a store page, a mail), the app's
// version and identifier, the device's model and operating system, and whether a network is
// reachable. One implementation per platform; the desktop's is DesktopDevice.
#include <string>

namespace engine {

class DeviceServices {
  public:
    virtual ~DeviceServices() = default;

    // Hands the link to the device's opener (browser, mail app) and returns at once.
    virtual void openLink(const std::string& url) = 0;

    virtual std::string appVersion() const = 0;
    virtual std::string appIdentifier() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string operatingSystem() const = 0;

    // Whether the device has a way out to a network now (not whether a given host answers).
    virtual bool networkReachable() const = 0;

    // Once a frame on the game thread, for housekeeping.
    virtual void update() {}
};

}  // namespace engine
