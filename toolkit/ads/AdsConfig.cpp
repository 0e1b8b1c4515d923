/*
 * Turns the "ads" part of a JSON settings file into an AdsConfig and keeps it for later callers.
 * setSettingsFile names the file, and the first get() reads it through loadFile and parse; further
 * calls return the kept result until a different file is named. Reading is lenient: a missing key
 * leaves the default silently, a wrong type leaves it with a warning, and only text that is not a
 * JSON object fails. A file that cannot be used gives a default configuration instead of an error.
 */
#include "toolkit/ads/AdsConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace toolkit {

namespace {

// Ordered: the unit ids load in the file's order.
using json = nlohmann::ordered_json;

// The settings file the game named, and what was read from it.
std::filesystem::path& settingsFile() {
    // A local static is built on first use, so the path can be set even while other globals are
    // still being initialised.
    static std::filesystem::path file;
    return file;
}
std::optional<AdsConfig>& shipped() {
    // Empty means not read yet. A failed read is stored as a default configuration, so it is not
    // tried again on each get().
    static std::optional<AdsConfig> config;
    return config;
}

void note(const std::string& text) {
    // Settings may be read while no engine exists; the warning is then dropped.
    if (engine::Engine* e = engine::Engine::tryCurrent()) e->log().warning(text);
}

void wrongType(const char* key) {
    note(std::string("Settings: ads \"") + key + "\" has the wrong type; the default stays");
}

// Writes to out only when the key is there with the right type, so the caller's value serves as
// the default. The two readers below keep the same rule.
void readString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        wrongType(key);
}

void readBool(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Strict on purpose of type: 1 or "true" is not taken as a boolean and leaves the default.
    if (it->is_boolean())
        out = it->get<bool>();
    else
        wrongType(key);
}

template <class T>
void readNumber(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Whole numbers and fractions both pass and are converted to T, so 5 in the file also serves a
    // floating-point field. The range is not checked.
    if (it->is_number())
        out = it->get<T>();
    else
        wrongType(key);
}

// "Android" / "IOS", or the enum's number.
bool readAppType(const json& j, ApplicationType& out) {
    auto it = j.find("appType");
    // A missing key is no error and keeps the type the set began with. False is for a value that
    // is present but unknown, and makes readSets leave the entry out.
    if (it == j.end()) return true;
    if (it->is_string()) {
        const std::string v = it->get<std::string>();
        if (v == "Android")
            out = ApplicationType::Android;
        else if (v == "IOS")
            out = ApplicationType::IOS;
        else
            return false;
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        // Checked before the cast, since a number such as 2 would become a value that no
        // enumerator names.
        if (v != 0 && v != 1) return false;
        out = static_cast<ApplicationType>(v);
        return true;
    }
    return false;
}

void readSets(const json& ads, AdsConfig& out) {
    auto it = ads.find("admobSetList");
    if (it == ads.end()) return;
    if (!it->is_array()) {
        wrongType("admobSetList");
        return;
    }
    // Faults stay local: a bad entry is skipped with a warning and the ones after it are still
    // read.
    for (const json& entry : *it) {
        if (!entry.is_object()) {
            wrongType("admobSetList");
            continue;
        }
        AdSet set;
        if (!readAppType(entry, set.appType)) {
            note("Settings: ads: an admobSetList entry has an unknown appType; it is left out");
            continue;
        }
        readString(entry, "appId", set.appId);
        if (auto units = entry.find("unitID_Dic"); units != entry.end()) {
            if (units->is_object()) {
                // Walks with iterators because the key is only to be had from them. A unit id that
                // is not a string drops out alone, and its set is kept with the others.
                for (auto u = units->begin(); u != units->end(); ++u) {
                    if (u->is_string())
                        set.unitID_Dic.set(u.key(), u->get<std::string>());
                    else
                        wrongType("unitID_Dic");
                }
            } else {
                wrongType("unitID_Dic");
            }
        }
        // Appends, so parsing into a configuration that already has sets adds to them.
        out.adSetList.push_back(std::move(set));
    }
}

}  // namespace

bool AdsConfig::parse(std::string_view text, AdsConfig& out, std::string* error) {
    // The last argument turns exceptions off: broken text gives a discarded value, which the next
    // line catches along with valid JSON that is not an object, such as a list.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    auto it = j.find("ads");
    // No "ads" part counts as success and leaves out as it was; so does one of the wrong type,
    // apart from its warning.
    if (it == j.end()) return true;
    if (!it->is_object()) {
        wrongType("ads");
        return true;
    }
    const json& ads = *it;
    readSets(ads, out);
    readString(ads, "AdBannerID", out.AdBannerID);
    readBool(ads, "isTest", out.isTest);
    readString(ads, "deviceId", out.deviceId);
    readString(ads, "testAppId", out.testAppId);
    readString(ads, "testRewardUnitId", out.testRewardUnitId);
    if (auto l = ads.find("local"); l != ads.end()) {
        if (l->is_object()) {
            // Starts from the defaults, so a "local" object with only loadDelay changes that one
            // value. Without a "local" object out.local is not touched, and AdSystem applies local
            // settings only when it holds some.
            engine::LocalAdsSettings s;
            readNumber(*l, "loadDelay", s.loadDelay);
            readNumber(*l, "videoLength", s.videoLength);
            readBool(*l, "failLoad", s.failLoad);
            readBool(*l, "failShow", s.failShow);
            readString(*l, "rewardType", s.rewardType);
            readNumber(*l, "rewardAmount", s.rewardAmount);
            if (auto t = l->find("texts"); t != l->end()) {
                if (t->is_object()) {
                    readString(*t, "banner", s.texts.banner);
                    readString(*t, "title", s.texts.title);
                    readString(*t, "countdown", s.texts.countdown);
                    readString(*t, "earned", s.texts.earned);
                    readString(*t, "close", s.texts.close);
                } else {
                    wrongType("texts");
                }
            }
            out.local = s;
        } else {
            wrongType("local");
        }
    }
    return true;
}

AdsConfig AdsConfig::loadFile(const std::filesystem::path& file) {
    AdsConfig c;
    // Binary mode hands the bytes to the parser as they are, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        note("Settings: cannot read " + file.string() + "; no ads are configured");
        return c;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!parse(text.str(), c, &why)) {
        note("Settings: " + file.string() + ": " + why + "; no ads are configured");
        return AdsConfig{};
    }
    return c;
}

const AdsConfig& AdsConfig::get() {
    // Reads at most once for each named file, whether or not the reading succeeded.
    if (!shipped()) {
        if (settingsFile().empty()) {
            note("Settings: the game named no settings file; no ads are configured");
            shipped().emplace();
        } else {
            shipped() = loadFile(settingsFile());
        }
    }
    return *shipped();
}

void AdsConfig::setSettingsFile(std::filesystem::path file) {
    // Naming the same path again keeps what was read, even if the file has changed since. A
    // different path destroys the kept configuration, so a reference from get() must not be held
    // across such a call.
    if (file == settingsFile()) return;
    settingsFile() = std::move(file);
    shipped().reset();  // read again on the next get()
}

}  // namespace toolkit
