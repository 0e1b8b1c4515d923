/*
 * Answers where saves, user settings and shipped assets live, through one replaceable
 * implementation. storagePaths() and setStoragePaths() share the pointer held in current(). The
 * desktop's answers come from the environment, read at each call, and from the program's path,
 * fixed at construction.
 */
#include "engine/device/StoragePaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::unique_ptr<StoragePaths>& current() {
    static std::unique_ptr<StoragePaths> paths = std::make_unique<DesktopStoragePaths>();
    return paths;
}

// An XDG base folder: the variable when set, else HOME/fallback.
std::filesystem::path xdgFolder(const char* variable, const char* fallback) {
    // A variable set to nothing counts as unset.
    if (const char* v = std::getenv(variable); v && *v) return v;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / fallback;
    return {};
}

}  // namespace

const StoragePaths& storagePaths() {
    return *current();
}

void setStoragePaths(std::unique_ptr<StoragePaths> paths) {
    // The old implementation is destroyed here, so a reference taken earlier from storagePaths()
    // must not be used afterwards.
    current() = paths ? std::move(paths) : std::make_unique<DesktopStoragePaths>();
}

DesktopStoragePaths::DesktopStoragePaths(std::filesystem::path executable)
    : executable_(std::move(executable)) {
    if (executable_.empty()) {
        std::error_code ec;
        // On failure the path stays empty, which bundledAssetDir() takes as not installed.
        executable_ = std::filesystem::read_symlink("/proc/self/exe", ec);
    }
}

std::filesystem::path DesktopStoragePaths::saveDir() const {
    const std::filesystem::path base = xdgFolder("XDG_DATA_HOME", ".local/share");
    // No home at all: beside wherever the program was started.
    return base.empty() ? std::filesystem::path("eggfarm-save") : base / "eggfarm" / "save";
}

std::filesystem::path DesktopStoragePaths::userSettingsFile() const {
    const std::filesystem::path base = xdgFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "eggfarm" / "Settings.json";
}

std::filesystem::path DesktopStoragePaths::bundledAssetDir() const {
    // /usr/bin/eggfarm gives /usr/share/eggfarm: two parents up, then down.
    if (executable_.empty()) return {};
    // bin/eggfarm -> share/eggfarm; the settings file says it is the game's data folder.
    const std::filesystem::path dir =
        (executable_.parent_path().parent_path() / "share" / "eggfarm").lexically_normal();
    std::error_code ec;
    // With ec, a folder that can't be read gives an empty path instead of an exception.
    return std::filesystem::is_regular_file(dir / "Data" / "Settings.json", ec)
               ? dir
               : std::filesystem::path();
}

}  // namespace engine
