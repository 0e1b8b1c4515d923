#pragma once
// The advertising configuration: per platform the application id and the reward tags' unit ids,
// the banner unit id, test mode, the test device, the network's published test ids and how the
// desktop stand-in behaves. Read once from the "ads" object of the settings file the game names
// (assets/Data/Settings.json); a missing file, object or key keeps the built-in (empty) default
// and is logged.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/OrderedDict.h"

namespace engine {
class Engine;
}

namespace toolkit {

enum class ApplicationType : std::int32_t { Android = 0, IOS = 1 };

// One platform's configuration.
struct AdSet {
    ApplicationType appType = ApplicationType::Android;
    std::string appId;
    engine::OrderedDict<std::string> unitID_Dic;  // reward tag -> rewarded-video unit id
};

struct AdsConfig {
    std::vector<AdSet> adSetList;
    std::string AdBannerID;
    bool isTest = false;
    std::string deviceId;          // a test device; may be empty
    std::string testAppId;         // the network's published test application id
    std::string testRewardUnitId;  // the network's published test rewarded-video unit id
    std::optional<engine::LocalAdsSettings> local;  // only when the file says

    // The shipped configuration (read from the settings file on first use). Empty, and logged,
    // while the game has named no settings file.
    static const AdsConfig& get();
    // The game's settings file; naming another one reads it again on the next get().
    static void setSettingsFile(std::filesystem::path file);

    // Reads the "ads" object of a settings text; unknown keys are ignored, a value of another
    // type keeps the default. False (with the reason in *error) when the text is not a JSON
    // object; a text without "ads" gives the empty configuration.
    static bool parse(std::string_view json, AdsConfig& out, std::string* error = nullptr);
    static AdsConfig loadFile(const std::filesystem::path& file);
};

// The configuration an engine's ad bridge starts with (an engine service,
// `engine.service<AdsConfigSource>()`): the shipped one, unless whoever made the engine (a test)
// hands its own.
struct AdsConfigSource {
    explicit AdsConfigSource(engine::Engine&) {}

    std::optional<AdsConfig> given;

    const AdsConfig& current() const { return given ? *given : AdsConfig::get(); }
};

}  // namespace toolkit
