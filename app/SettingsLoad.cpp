/*
 * Gathers the settings in a local copy, each later source applied over the earlier ones, and moves
 * it to the caller only once all have passed, so a failed load leaves `out` untouched.
 */
#include "app/SettingsLoad.h"

namespace app {

bool loadSettings(const Options& o, const std::filesystem::path& shipped,
                  toolkit::GameSettings& out, std::string* error) {
    toolkit::GameSettings s;
    if (!toolkit::GameSettings::applyFile(shipped, s, error)) return false;
    // Checked before the user's file is applied, so that file cannot hide a gap in the shipped
    // one.
    if (!toolkit::GameSettings::complete(s, shipped.string(), error)) return false;
    std::filesystem::path user = o.settingsFile;
    if (user.empty()) {
        // The user's own file counts only when it is there.
        std::error_code ec;
        const std::filesystem::path own = toolkit::userSettingsFile();
        // With `ec`, a failed lookup counts as no file instead of throwing.
        if (!own.empty() && std::filesystem::exists(own, ec)) user = own;
    }
    if (!user.empty() && !toolkit::GameSettings::applyFile(user, s, error)) return false;
    if (o.versionSheet) {
        // An empty reason means the link is accepted.
        if (const std::string why = toolkit::checkSheetLink(*o.versionSheet); !why.empty()) {
            if (error) *error = "--version-sheet: " + why;
            return false;
        }
        s.sheetLink = *o.versionSheet;
    }
    out = std::move(s);
    return true;
}

}  // namespace app
