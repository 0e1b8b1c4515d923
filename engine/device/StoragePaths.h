#pragma once
// Where the app keeps what it writes (the saved game, the user's settings) and where it finds
// what it ships with (the assets). A platform puts its own answers here before the engine
// starts; the desktop's follow the XDG folders and the program's own location.
#include <filesystem>
#include <memory>

namespace engine {

class StoragePaths {
  public:
    virtual ~StoragePaths() = default;
    // The save folder when the command line names none.
    virtual std::filesystem::path saveDir() const = 0;
    // The user's settings file over the shipped one; empty when there is no place for it.
    virtual std::filesystem::path userSettingsFile() const = 0;
    // The assets shipped with the installed app; empty when the app is not installed (it then
    // uses the folder it was built with).
    virtual std::filesystem::path bundledAssetDir() const = 0;
};

// The implementation in use: the desktop's unless setStoragePaths gave another.
const StoragePaths& storagePaths();
// Null puts the desktop's back.
void setStoragePaths(std::unique_ptr<StoragePaths> paths);

// $XDG_DATA_HOME/eggfarm/save (else ~/.local/share/eggfarm/save), $XDG_CONFIG_HOME/eggfarm/
// Settings.json (else ~/.config/...), and <program's folder>/../share/eggfarm when it holds the
// game's data: an install under any prefix, or a package unpacked under any root, finds its own.
class DesktopStoragePaths : public StoragePaths {
  public:
    // executable: the program's path; empty reads /proc/self/exe.
    explicit DesktopStoragePaths(std::filesystem::path executable = {});
    std::filesystem::path saveDir() const override;
    std::filesystem::path userSettingsFile() const override;
    std::filesystem::path bundledAssetDir() const override;

  private:
    std::filesystem::path executable_;
};

}  // namespace engine
