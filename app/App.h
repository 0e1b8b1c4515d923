#pragma once
#include <ostream>

#include "app/Options.h"

namespace app {

// Runs the program as the options say; the exit code.
int run(const Options& options, std::ostream& out, std::ostream& err);
// Prints every saved value of the folder: file, key, type, value, tab-separated, texts escaped.
// Only reads (nothing is moved or repaired); 0, or the reason on err and kExitSavesUnreadable.
int dumpSaves(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err);

}  // namespace app
