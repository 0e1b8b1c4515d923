// eggfarm_soak: the soak player on the real game, headless, for a number of game hours.
//
//   eggfarm_soak [--hours H] [--seed S] [--save-dir DIR]
//
// It starts a fresh farm (the save folder is emptied first), plays it (soak/Player.h), prints
// what it did and what it checked, and exits 0 when every invariant held after every action and
// the peak memory of the last game hour stayed within 10 % of the first's; else 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/SettingsLoad.h"
#include "data/Tables.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "farm/model/SaveFiles.h"
#include "soak/Player.h"
#include "toolkit/ads/AdsConfig.h"
#include "toolkit/settings/GameSettings.h"

namespace {

struct Args {
    double hours = 1;
    std::uint64_t seed = 1;
    std::filesystem::path saveDir;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (arg == "--hours")
            a.hours = std::stod(v);
        else if (arg == "--seed")
            a.seed = std::stoull(v);
        else if (arg == "--save-dir")
            a.saveDir = v;
        else
            return false;
    }
    return a.hours > 0;
}

void print(const soak::Report& r, std::ostream& out) {
    out << "soak: " << r.gameSeconds / 3600 << " game hours in " << r.wallSeconds
        << " s of wall time, " << r.actions << " actions, " << r.checks
        << " rounds of checks (every invariant after every action), " << r.brokenCount
        << " broken\n";
    for (const auto& [name, n] : r.byAction)
        out << "soak: action\t" << name << "\t" << n.tried << " tried\t" << n.done << " done\n";
    out << "soak: gold earned " << r.goldEarned << ", spent " << r.goldSpent << "; gems earned "
        << r.gemsEarned << ", spent " << r.gemsSpent << "\n";
    for (std::size_t h = 0; h < r.peakKiB.size(); ++h)
        out << "soak: memory\thour " << h + 1 << "\tpeak " << r.peakKiB[h] << " KiB\n";
    for (const std::string& line : r.broken)
        out << "soak: BROKEN " << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::cerr << "usage: eggfarm_soak [--hours H] [--seed S] [--save-dir DIR]\n";
        return 2;
    }
    if (a.saveDir.empty())
        a.saveDir =
            std::filesystem::temp_directory_path() / ("eggfarm-soak-" + std::to_string(a.seed));
    std::filesystem::remove_all(a.saveDir);

    // The game's own start, as `eggfarm --headless` makes it.
    toolkit::GameSettings settings;
    std::string why;
    if (!app::loadSettings(app::Options{}, data::assetDir() / "Data" / "Settings.json", settings,
                           &why)) {
        std::cerr << "eggfarm_soak: settings: " << why << "\n";
        return 2;
    }
    toolkit::GameSettings::set(settings);
    engine::EngineOptions eo;
    eo.seed = a.seed;
    eo.now = engine::DateTime::fromCivil(2026, 12, 22, 10);
    eo.saveDir = a.saveDir;
    engine::Engine eng(eo);
    eng.log().setEcho(true);
    eng.log().setEchoLevel(engine::LogLevel::Error);
    eng.saves().setSchema(&farm::farmSaveSchema());
    engine::Sprite::setAssetDir(data::assetDir());
    engine::AudioClips::get().setAssetRoot(data::assetDir());
    engine::AnimatorControllers::get().setAssetRoot(data::assetDir());
    toolkit::AdsConfig::setSettingsFile(data::assetDir() / "Data" / "Settings.json");
    // The bot presses the event menu's store links: they are only logged.
    if (engine::DesktopDevice* desktop = engine::Device::get().desktop())
        desktop->options().openLinks = false;
    app::registerScenes(eng.scenes());
    eng.scenes().loadSceneNow(app::kGameScene);
    eng.step(1.0f / 60.0f);

    soak::Player player(eng, a.seed);
    const soak::Report r = player.play(a.hours * 3600, std::cout);
    if (std::getenv("EGGFARM_SOAK_LOG"))  // what the kept log is made of, for a look by hand
        for (const engine::LogLine& line : eng.log().lines())
            std::cerr << line.text << "\n";
    eng.quit();
    print(r, std::cout);

    bool ok = r.brokenCount == 0;
    if (r.peakKiB.size() >= 2) {
        const double first = double(r.peakKiB.front()), last = double(r.peakKiB.back());
        std::cout << "soak: peak memory, last hour against the first: " << last / first << "\n";
        if (last > first * 1.10) {
            std::cout << "soak: BROKEN memory grew more than 10 % from the first hour\n";
            ok = false;
        }
    }
    std::cout << (ok ? "soak: every invariant held\n" : "soak: FAILED\n");
    std::filesystem::remove_all(a.saveDir);
    return ok ? 0 : 1;
}
