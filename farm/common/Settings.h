#pragma once
// Values of the build that the design leaves open: the store page, the app id, the support
// mail, the version sheet and the ad configuration. Read once from assets/Data/Settings.json;
// a missing file or key keeps the built-in default and is logged.
#include <filesystem>
#include <string>
#include <string_view>

namespace farm {

struct Settings {
    std::string storeAddress = "https://play.google.com";
    std::string appId;
    std::string supportMail;
    std::string sheetLink;
    std::string adAppId;

    // The shipped settings (read on first use).
    static const Settings& get();
    // Replaces what get() answers (tests); nullptr goes back to the shipped file.
    static void setForTests(const Settings* settings);

    // Parses a settings text; unknown keys are ignored, a value of another type keeps the default.
    // False (with the reason in *error) when the text is not a JSON object.
    static bool parse(std::string_view json, Settings& out, std::string* error = nullptr);
    static Settings loadFile(const std::filesystem::path& file);

    // The store's page of this app: <storeAddress>/store/apps/details?id=<appId>.
    std::string storePageUrl() const;
};

}  // namespace farm
