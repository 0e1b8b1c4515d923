#pragma once
// The game's settings: the values of a release that the design leaves open (its version and
// store identifier, the store, the version sheet and the host it is exported from, the problem
// report address, the promoted apps' store ids, the new-year gift's last day). The shipped file,
// assets/Data/Settings.json, holds every one; a user file overrides the keys it has, and the
// command line overrides both. No address is written in the code.
//
// Every value is checked when it is read: a wrong type or a value that cannot be right is an
// error naming the file and the key, and the game does not start on it. The saved switches of
// the player (mute and the like) are not settings: they stay in the save store.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace toolkit {

struct PromotedApp {
    std::string tag;      // the event menu row that promotes it ("QuillonDL")
    std::string storeId;  // its identifier on the store
};

struct GameSettings {
    std::string version;       // "1.0.1": digits and dots
    std::string appId;         // this app's store identifier
    std::string storeAddress;  // scheme://host of the store
    std::string exportHost;    // scheme://host that exports the version sheet
    std::string sheetLink;     // the version sheet's sharing link; empty: no check
    std::string supportMail;   // where problem reports go
    std::vector<PromotedApp> promotedApps;
    engine::DateTime newYearGiftUntil;  // the new-year gift is offered before this moment

    // The store id of a promoted app by its row tag, or empty.
    std::string promotedStoreId(std::string_view tag) const;

    // Reads the keys a settings text has into out, over what out holds; unknown keys are left
    // alone (other parts of the game read them). False, with "<source>: <key>: <reason>" in
    // *error, on a text that is not a JSON object or a value that is wrong.
    static bool apply(std::string_view json, std::string_view source, GameSettings& out,
                      std::string* error);
    // The same for a file; a file that cannot be read is an error too.
    static bool applyFile(const std::filesystem::path& file, GameSettings& out, std::string* error);
    // Checks that every value is there and right (the shipped file must leave none out).
    static bool complete(const GameSettings& s, std::string_view source, std::string* error);

    // The settings of this run, as the app loaded them before the engine started. Every value is
    // empty until something sets them: a test of a scene that reads them sets its own (for
    // example the shipped file through applyFile).
    static const GameSettings& get();
    static void set(GameSettings settings);
};

// The user's own settings file, read over the shipped one when it exists:
// $XDG_CONFIG_HOME/eggfarm/Settings.json, else ~/.config/eggfarm/Settings.json (empty when
// neither variable is set).
std::filesystem::path userSettingsFile();

// Checks used on the settings and on their command-line overrides; each answers the reason a
// value is wrong, or empty.
std::string checkVersion(std::string_view v);
std::string checkStoreId(std::string_view id);
std::string checkHostAddress(std::string_view address);
std::string checkMailAddress(std::string_view address);
std::string checkSheetLink(std::string_view link);

}  // namespace toolkit
