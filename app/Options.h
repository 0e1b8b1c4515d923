#pragma once
// Command-line options of the eggfarm program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace app {

// The largest window (and so screenshot) side: a 4K screen's long side and some. A bigger one
// is a typo that would ask for gigabytes of pixels.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 4096;

// One --set FILE KEY TYPE VALUE, checked against the save schema when it is applied.
struct SaveSet {
    std::string file, key, type, value;
};

struct Options {
    bool headless = false;
    bool dumpSaves = false;
    bool help = false;
    bool echoLog = false;
    std::optional<long long> frames;  // stop after this many frames
    std::filesystem::path saveDir;    // empty: the user's data folder
    std::filesystem::path assetDir;   // empty: the built-in default
    std::optional<engine::DateTime> now;
    std::uint64_t seed = 0;  // 0: seeded from the time of day
    bool seedGiven = false;
    std::string scene = "boot";         // first scene: "boot" (default), "game", "restart"
    std::vector<std::string> adsFlags;  // --ads-fail-load, --ads-fail-show, --ads-load-delay=S, ...
    std::filesystem::path screenshot;   // PNG of the last frame (window, or offscreen if headless)
    std::string font;                   // font family or file for the game's text
    int windowWidth = 540;
    int windowHeight = 960;
    std::string script;         // commands to play ("-": standard input); --frames run before it
    std::vector<SaveSet> sets;  // saved values to write (in one transaction), then exit
    bool dumpSchema = false;    // print the save schema, then exit
    bool printVersion = false;  // print the app's version, then exit
    std::filesystem::path settingsFile;       // the user's settings file (empty: the default)
    std::optional<std::string> versionSheet;  // the version sheet's link, over the settings
    bool noLinks = false;                     // links are only logged, never opened
    bool offline = false;                     // the device reports no network
    bool noTutorial = false;                  // the saved game starts with the tutorial played
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

// Build index of a scene name, or -1.
int sceneIndex(const std::string& name);

}  // namespace app
