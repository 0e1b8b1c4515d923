#pragma once
// The device services on a Linux desktop.
//
// - Links open with xdg-open, started directly (no shell) with the link as its only argument;
//   only web and mail links are opened, and every one is written to the log. With links off
//   (headless runs, tests) they are only logged.
// - The network is reachable when some interface other than loopback is up and carries a
//   default route (IPv4 or IPv6), read from /proc/net and /sys/class/net; "offline" forces no.
// - The model is the machine's DMI product name, else the processor type; the operating system
//   is the distribution's name from /etc/os-release with the kernel's release.
// The version and identifier are the app's own: the app hands them over.
#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

struct DesktopDeviceOptions {
    bool openLinks = true;
    bool offline = false;
    std::string appVersion;
    std::string appIdentifier;
    // Where /proc, /sys and /etc are read from ("/" on a real machine; a folder in tests).
    std::filesystem::path root = "/";
};

class DesktopDevice : public DeviceServices {
  public:
    explicit DesktopDevice(DesktopDeviceOptions options = {});
    ~DesktopDevice() override;

    void openLink(const std::string& url) override;
    std::string appVersion() const override { return options_.appVersion; }
    std::string appIdentifier() const override { return options_.appIdentifier; }
    std::string deviceModel() const override;
    std::string operatingSystem() const override;
    bool networkReachable() const override;
    void update() override;  // reaps the link openers that have finished

    DesktopDeviceOptions& options() { return options_; }
    // The links handed over (or, with links off, that would have been), oldest first.
    const std::vector<std::string>& openedLinks() const { return opened_; }

  private:
    DesktopDeviceOptions options_;
    std::vector<std::string> opened_;
    std::vector<pid_t> openers_;  // started, not yet reaped
};

// Whether a link is one the desktop hands to its opener: http, https or mailto, with no control
// character (a mail link may hold plain spaces: the opener gets it as one argument).
bool isOpenableLink(const std::string& url);

}  // namespace engine
