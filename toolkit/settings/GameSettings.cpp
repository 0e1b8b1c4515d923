/*
 * Turns JSON settings text into a checked GameSettings value and holds the one the running program
 * uses. The static apply parses the text, runs each known key through its check function and
 * writes the result over what the caller passed in, so layers are built by calling it repeatedly
 * on one object, lowest priority first. Each check answers with a reason, empty meaning accepted,
 * which apply prefixes with source and key. complete belongs after the last layer, since a single
 * layer may leave keys out. set then stores the result that get hands out.
 */
#include "toolkit/settings/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/device/StoragePaths.h"
#include "toolkit/net/VersionSheet.h"

namespace toolkit {

namespace {

using json = nlohmann::ordered_json;

// Built on the first call and alive until the program ends. set assigns into this same object, so
// a reference obtained from get earlier shows the new values.
GameSettings& current() {
    static GameSettings s;
    return s;
}

// The cast matters: std::isdigit is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c));
}

}  // namespace

std::string checkVersion(std::string_view v) {
    if (v.empty()) return "an empty version";
    bool digitBefore = false;
    for (char c : v) {
        if (isDigit(c)) {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            // A dot needs a digit right before it, so ".1" fails at once and "1..0" fails at its
            // second dot.
            digitBefore = false;
        } else {
            return "a version is numbers joined by dots (1.0.1), not '" + std::string(v) + "'";
        }
    }
    // Catches a trailing dot: "1." leaves the loop with digitBefore false.
    if (!digitBefore)
        return "a version is numbers joined by dots (1.0.1), not '" + std::string(v) + "'";
    return "";
}

std::string checkStoreId(std::string_view id) {
    const bool ok = !id.empty() && id.front() != '.' && id.back() != '.' &&
                    std::all_of(id.begin(), id.end(),
                                [](char c) { return isAlnum(c) || c == '.' || c == '_'; });
    return ok ? ""
              : "a store id is letters, digits, dots and _ (com.example.app), not '" +
                    std::string(id) + "'";
}

std::string checkHostAddress(std::string_view address) {
    std::string_view rest = address;
    if (rest.rfind("https://", 0) == 0)
        rest.remove_prefix(8);
    else if (rest.rfind("http://", 0) == 0)
        rest.remove_prefix(7);
    else
        return "an address starting with https:// or http://, not '" + std::string(address) + "'";
    while (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    const bool ok = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
        return isAlnum(c) || c == '.' || c == '-' || c == ':';
    });
    return ok ? "" : "scheme://host with no path, not '" + std::string(address) + "'";
}

std::string checkMailAddress(std::string_view address) {
    // Exactly one @ is accepted, with at least one character on either side.
    const std::size_t at = address.find('@');
    const bool ok =
        at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
        address.find('@', at + 1) == std::string_view::npos &&
        std::all_of(address.begin(), address.end(), [](char c) {
            return isAlnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '+';
        });
    return ok ? "" : "a mail address (name@host), not '" + std::string(address) + "'";
}

std::string checkSheetLink(std::string_view link) {
    if (link.empty()) return "";
    // Only the error is used here, so the host is a placeholder and the resulting address is
    // dropped.
    const SheetExport e = sheetExportAddress("https://export.invalid", link);
    return e.error.empty() ? "" : e.error + " ('" + std::string(link) + "')";
}

std::string GameSettings::promotedStoreId(std::string_view tag) const {
    for (const PromotedApp& p : promotedApps)
        if (p.tag == tag) return p.storeId;
    return "";
}

bool GameSettings::apply(std::string_view text, std::string_view source, GameSettings& out,
                         std::string* error) {
    auto fail = [&](std::string_view key, const std::string& why) {
        if (error) *error = std::string(source) + ": " + std::string(key) + ": " + why;
        return false;
    };
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("(whole file)", "not a JSON object");
    // Work goes into a copy, so a failure at a late key leaves out exactly as it was.
    GameSettings s = out;

    struct Text {
        const char* key;
        std::string GameSettings::*field;
        std::string (*check)(std::string_view);
    };
    // Pairs a key with its member and check; a further plain text setting needs just one more row.
    const Text texts[] = {
        {"version", &GameSettings::version, &checkVersion},
        {"appId", &GameSettings::appId, &checkStoreId},
        {"storeAddress", &GameSettings::storeAddress, &checkHostAddress},
        {"exportHost", &GameSettings::exportHost, &checkHostAddress},
        {"sheetLink", &GameSettings::sheetLink, &checkSheetLink},
        {"supportMail", &GameSettings::supportMail, &checkMailAddress},
    };
    for (const Text& t : texts) {
        auto it = j.find(t.key);
        if (it == j.end()) continue;
        if (!it->is_string()) return fail(t.key, "wants a text");
        const std::string v = it->get<std::string>();
        if (const std::string why = t.check(v); !why.empty()) return fail(t.key, why);
        s.*t.field = v;
    }
    if (auto it = j.find("promotedApps"); it != j.end()) {
        if (!it->is_object()) return fail("promotedApps", "wants an object of row tag: store id");
        // The list is replaced, not merged: if out holds tags A and B and the text names only A, B
        // is gone afterwards. An empty object empties the list.
        s.promotedApps.clear();
        for (const auto& [tag, id] : it->items()) {
            const std::string key = "promotedApps." + tag;
            if (tag.empty()) return fail(key, "an empty row tag");
            if (!id.is_string()) return fail(key, "wants a text");
            if (const std::string why = checkStoreId(id.get<std::string>()); !why.empty())
                return fail(key, why);
            s.promotedApps.push_back({tag, id.get<std::string>()});
        }
    }
    if (auto it = j.find("newYearGiftUntil"); it != j.end()) {
        // A non-string and an unparsable date both end as nullopt, so they share one error
        // message.
        const auto when =
            it->is_string() ? engine::DateTime::parseIso(it->get<std::string>()) : std::nullopt;
        if (!when) return fail("newYearGiftUntil", "wants a date and time YYYY-MM-DDTHH:MM:SS");
        s.newYearGiftUntil = *when;
    }
    out = std::move(s);
    return true;
}

bool GameSettings::applyFile(const std::filesystem::path& file, GameSettings& out,
                             std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return apply(text.str(), file.string(), out, error);
}

// Tests presence only, relying on apply for the format, and reports the first gap it meets.
// sheetLink and promotedApps may be empty.
bool GameSettings::complete(const GameSettings& s, std::string_view source, std::string* error) {
    auto missing = [&](const char* key) {
        if (error) *error = std::string(source) + ": " + key + ": missing";
        return false;
    };
    if (s.version.empty()) return missing("version");
    if (s.appId.empty()) return missing("appId");
    if (s.storeAddress.empty()) return missing("storeAddress");
    if (s.exportHost.empty()) return missing("exportHost");
    if (s.supportMail.empty()) return missing("supportMail");
    // A default-constructed DateTime stands for "never set".
    if (s.newYearGiftUntil == engine::DateTime{}) return missing("newYearGiftUntil");
    return true;
}

const GameSettings& GameSettings::get() {
    return current();
}

void GameSettings::set(GameSettings settings) {
    current() = std::move(settings);
}

std::filesystem::path userSettingsFile() {
    return engine::storagePaths().userSettingsFile();
}

}  // namespace toolkit
