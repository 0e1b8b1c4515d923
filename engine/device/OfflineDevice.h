#pragma once
// Device services with no way out of the process: links are only logged, the network is never
// reachable, the model and system are "unknown". What a build without the desktop's device
// (EGGFARM_DESKTOP=OFF) runs with until its platform sets its own.
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

class OfflineDevice : public DeviceServices {
  public:
    void openLink(const std::string& url) override;
    std::string appVersion() const override { return appVersion_; }
    std::string appIdentifier() const override { return appIdentifier_; }
    std::string deviceModel() const override { return "unknown"; }
    std::string operatingSystem() const override { return "unknown"; }
    bool networkReachable() const override { return false; }

    void setApp(std::string version, std::string identifier) {
        appVersion_ = std::move(version);
        appIdentifier_ = std::move(identifier);
    }
    const std::vector<std::string>& loggedLinks() const { return links_; }

  private:
    std::string appVersion_, appIdentifier_;
    std::vector<std::string> links_;
};

}  // namespace engine
