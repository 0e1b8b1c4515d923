#include "engine/device/StoragePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using engine::DesktopStoragePaths;

// Sets (or unsets) an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The shipped assets are found from the program's folder only when that is an installed layout
// holding the game's data; a build tree, or a share/eggfarm of something else, is not.
TEST(StoragePaths, BundledAssetsBesideAnInstalledProgram) {
    const fs::path root = eggtest::tempPath("storage-paths");
    fs::remove_all(root);
    const auto touch = [&](const fs::path& file) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "{}";
    };
    touch("usr/share/eggfarm/Data/Settings.json");
    touch("opt/share/eggfarm/Sprites/x.svg");  // no settings: not the game's data
    struct Case {
        const char* executable;
        const char* expected;  // empty: none
    } cases[] = {
        {"usr/bin/eggfarm", "usr/share/eggfarm"},
        {"usr/bin/../bin/eggfarm", "usr/share/eggfarm"},
        {"opt/bin/eggfarm", ""},
        {"build/app/eggfarm", ""},
    };
    for (const Case& c : cases) {
        const DesktopStoragePaths paths(root / c.executable);
        const fs::path expected = *c.expected ? root / c.expected : fs::path();
        EXPECT_EQ(paths.bundledAssetDir(), expected) << c.executable;
    }
    fs::remove_all(root);
}

TEST(StoragePaths, SavesAndSettingsFollowTheXdgFolders) {
    struct Case {
        std::optional<std::string> home, data, config;
        const char* save;
        const char* settings;
    } cases[] = {
        {"/home/p", std::nullopt, std::nullopt, "/home/p/.local/share/eggfarm/save",
         "/home/p/.config/eggfarm/Settings.json"},
        {"/home/p", "/data", "/conf", "/data/eggfarm/save", "/conf/eggfarm/Settings.json"},
        {"/home/p", "", "", "/home/p/.local/share/eggfarm/save",
         "/home/p/.config/eggfarm/Settings.json"},
        {std::nullopt, std::nullopt, std::nullopt, "eggfarm-save", ""},
    };
    for (const Case& c : cases) {
        EnvVar home("HOME", c.home), data("XDG_DATA_HOME", c.data),
            config("XDG_CONFIG_HOME", c.config);
        const DesktopStoragePaths paths;
        EXPECT_EQ(paths.saveDir(), fs::path(c.save)) << c.save;
        EXPECT_EQ(paths.userSettingsFile(), fs::path(c.settings)) << c.save;
    }
}

// A port's paths replace the desktop's for the whole program; null puts the desktop's back.
TEST(StoragePaths, APlatformSetsItsOwn) {
    struct PhonePaths : engine::StoragePaths {
        fs::path saveDir() const override { return "/data/app/files/save"; }
        fs::path userSettingsFile() const override { return {}; }
        fs::path bundledAssetDir() const override { return "/assets"; }
    };
    engine::setStoragePaths(std::make_unique<PhonePaths>());
    EXPECT_EQ(engine::storagePaths().saveDir(), fs::path("/data/app/files/save"));
    EXPECT_EQ(engine::storagePaths().bundledAssetDir(), fs::path("/assets"));
    engine::setStoragePaths(nullptr);
    EXPECT_NE(dynamic_cast<const DesktopStoragePaths*>(&engine::storagePaths()), nullptr);
}

}  // namespace
