#pragma once
// The check before play: a game whose data tables or art cannot be read would start as an empty
// farm (and, on quitting, stamp the time that pays the offline earnings). It stops instead.
#include <filesystem>
#include <string>

namespace app {

// Empty when the assets folder holds what the game needs to start, else what is missing or
// broken, for a developer to read.
std::string checkAssets(const std::filesystem::path& dir);

}  // namespace app
