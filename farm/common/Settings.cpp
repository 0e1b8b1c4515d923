/*
 * Reads the game's link and id texts from a JSON file and hands out one shared copy. The first
 * get() without a test override loads the file through loadFile and parse; later calls reuse that
 * result, so edits to the file show only after a restart. Trouble is logged and leaves defaults in
 * place.
 */
#include "farm/common/Settings.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/Tables.h"
#include "engine/core/Engine.h"

namespace farm {

namespace {

// Not owned: the object must outlive its use here, and null brings back the shipped settings.
const Settings* testSettings = nullptr;

// With no current engine the warning is dropped, so settings can load before one exists.
void note(const std::string& text) {
    if (engine::Engine* e = engine::Engine::tryCurrent()) e->log().warning(text);
}

void readString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        note(std::string("Settings: \"") + key + "\" is not a text; the default stays");
}

}  // namespace

bool Settings::parse(std::string_view json, Settings& out, std::string* error) {
    // The false turns exceptions off; malformed text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    // A missing or non-text key leaves its field as the caller had it, and parse still succeeds.
    readString(j, "storeAddress", out.storeAddress);
    readString(j, "appId", out.appId);
    readString(j, "supportMail", out.supportMail);
    readString(j, "sheetLink", out.sheetLink);
    readString(j, "adAppId", out.adAppId);
    return true;
}

Settings Settings::loadFile(const std::filesystem::path& file) {
    Settings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        note("Settings: cannot read " + file.string() + "; built-in defaults are used");
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!parse(text.str(), s, &why)) {
        note("Settings: " + file.string() + ": " + why + "; built-in defaults are used");
        return Settings{};
    }
    return s;
}

const Settings& Settings::get() {
    if (testSettings) return *testSettings;
    static const Settings shipped = loadFile(data::assetDir() / "Data" / "Settings.json");
    return shipped;
}

void Settings::setForTests(const Settings* settings) {
    testSettings = settings;
}

std::string Settings::storePageUrl() const {
    std::string base = storeAddress;
    // Strips every trailing slash, so a base ending in "//" still joins the path with one.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/store/apps/details?id=" + appId;
}

}  // namespace farm
