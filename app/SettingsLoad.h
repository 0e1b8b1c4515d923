#pragma once
// The settings of this run: the shipped file in the assets, then the user's file over it
// (--settings FILE, else the user's own file when there is one), then --version-sheet.
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "toolkit/settings/GameSettings.h"

namespace app {

// False, with "<file or flag>: <key>: <reason>" in *error, when a file cannot be read, a value
// is wrong or the shipped file leaves one out.
bool loadSettings(const Options& o, const std::filesystem::path& shipped,
                  toolkit::GameSettings& out, std::string* error);

}  // namespace app
