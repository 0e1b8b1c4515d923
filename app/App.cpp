#include "app/App.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "app/AssetCheck.h"
#include "app/GameScenes.h"
#include "app/SaveCommands.h"
#include "app/ScriptSession.h"
#include "app/ScriptState.h"
#include "app/SettingsLoad.h"
#include "app/Window.h"
#include "data/Tables.h"
#include "engine/ads/AdsService.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/audio/AudioClips.h"
#if EGGFARM_DESKTOP
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#endif
#include "engine/core/Engine.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/OfflineDevice.h"
#include "engine/device/StoragePaths.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/ads/AdsConfig.h"
#include "toolkit/settings/GameSettings.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

std::uint64_t timeSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

int dumpSaves(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err) {
    std::vector<engine::SaveEntry> entries;
    if (const std::string why = engine::SaveStore::readAll(saveDir, entries); !why.empty()) {
        err << "eggfarm: 저장된 게임을 읽을 수 없습니다.\neggfarm: --dump-saves: " << why << "\n";
        return kExitSavesUnreadable;
    }
    script::writeEntries(entries, out);
    return 0;
}

int run(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.help) {
        out << usage();
        return 0;
    }
    if (!o.assetDir.empty())
        data::setAssetDir(o.assetDir);
    else if (auto shipped = engine::storagePaths().bundledAssetDir(); !shipped.empty())
        data::setAssetDir(shipped);  // an installed game: its own share/eggfarm
    toolkit::GameSettings settings;
    const auto readSettings = [&] {
        std::string why;
        if (loadSettings(o, data::assetDir() / "Data" / "Settings.json", settings, &why))
            return true;
        err << "eggfarm: settings: " << why << "\n";
        return false;
    };
    if (o.printVersion) {
        if (!readSettings()) return 2;
        out << settings.version << "\n";
        return 0;
    }
    if (o.dumpSaves || o.dumpSchema || !o.sets.empty()) return runSaveCommands(o, out, err);
#if !EGGFARM_DESKTOP
    if (!o.headless || !o.screenshot.empty()) {
        err << "eggfarm: this build has no window and draws no pictures; run it with --headless\n";
        return 2;
    }
#endif
    // Before the engine opens the save folder: a farm without its data is not played.
    if (const std::string missing = checkAssets(data::assetDir()); !missing.empty()) {
        err << "eggfarm: cannot load the game's assets (" << missing
            << "); give their folder with --assets DIR\n";
        return 1;
    }
    if (!readSettings()) return 2;
    toolkit::GameSettings::set(settings);

    engine::EngineOptions eo;
    eo.seed = o.seedGiven ? o.seed : timeSeed();
    eo.now = o.now;
    eo.saveDir = o.saveDir;
    eo.echoLog = o.echoLog;
    engine::Engine eng(eo);
    // Warnings and errors always reach the terminal; --log adds the rest.
    eng.log().setEcho(true);
    eng.log().setEchoLevel(o.echoLog ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    eng.log().info("eggfarm: save folder " + eng.saves().folder().string());
    // Every read of the farm's saves is checked against what the farm can handle; and nothing
    // is played on a save folder that would lose every change.
    eng.saves().setSchema(&farm::farmSaveSchema());
    if (!claimSaveFolder(eng.saves(), err, eng.log())) return kExitSavesInUse;
    if (!checkSavesWritable(eng.saves(), err, eng.log())) return kExitSavesUnwritable;
    // Automation plays the plain farm: the saved game says the tutorial was played before.
    if (o.noTutorial && !farm::FarmModel::skipTutorial(eng.saves())) {
        err << "eggfarm: --no-tutorial: the saved game could not be written\n";
        return kExitSavesUnwritable;
    }

    // Every module reads its files from the one assets folder.
    engine::Sprite::setAssetDir(data::assetDir());
    engine::AudioClips::get().setAssetRoot(data::assetDir());
    engine::AnimatorControllers::get().setAssetRoot(data::assetDir());
    toolkit::AdsConfig::setSettingsFile(data::assetDir() / "Data" / "Settings.json");
    if (auto* ads = engine::AdsService::get().local())
        for (const std::string& flag : o.adsFlags)
            if (!ads->applyFlag(flag)) {
                err << "eggfarm: unknown or malformed ad switch '" << flag << "'\n";
                return 2;
            }
    // Store pages and mail links open in the desktop's browser only when a person is there.
    const bool openLinks = !o.noLinks && !o.headless && o.script.empty();
    if (engine::DesktopDevice* desktop = engine::Device::get().desktop()) {
        desktop->options().appVersion = settings.version;
        desktop->options().appIdentifier = settings.appId;
        desktop->options().openLinks = openLinks;
        desktop->options().offline = o.offline;
    } else if (auto* offline = dynamic_cast<engine::OfflineDevice*>(&engine::device())) {
        offline->setApp(settings.version, settings.appId);
    }
    eng.log().info("eggfarm: version " + settings.version + ", version sheet " +
                   (settings.sheetLink.empty() ? std::string("none") : settings.sheetLink));
    eng.log().info(std::string("eggfarm: network reachable: ") +
                   (engine::device().networkReachable() ? "yes" : "no"));
    if (!openLinks) eng.log().info("eggfarm: links are only logged");
        // Sound in every window run, scripted or not, before any scene starts a sound (the farm
        // starts its music as it wakes); headless runs keep the silent backend (the same states, no
        // device). Without a device the window plays silent too; installSdlAudio says so in the
        // log.
#if EGGFARM_DESKTOP
    if (!o.headless) engine::installSdlAudio(eng);
#endif
    registerScenes(eng.scenes());
    eng.scenes().loadSceneNow(sceneIndex(o.scene));

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!o.script.empty()) return runScript(o, eng, &g_stop, out, err);
#if EGGFARM_DESKTOP
    // The window (or, headless, an offscreen picture): SDL draws and feeds the input.
    if (!o.headless || !o.screenshot.empty()) {
        engine::sdl::SdlBackend backend(eng, windowOptions(o, /*offscreen=*/o.headless));
        if (!backend.ok()) {
            err << "eggfarm: cannot open the window: " << backend.error() << "\n";
            eng.quit();
            return 1;
        }
        engine::sdl::LoopOptions lo;
        lo.frames = o.frames;
        if (!o.screenshot.empty() && !lo.frames) lo.frames = 60;
        lo.screenshot = o.screenshot;
        lo.fixedStep = o.headless;
        lo.stop = &g_stop;
        const int rc = engine::sdl::runLoop(eng, backend, lo);
        if (rc != 0) err << "eggfarm: the screenshot was not written\n";
        return rc;
    }
#endif
    const float step = 1.0f / 60.0f;
    auto next = std::chrono::steady_clock::now();
    for (long long frame = 0; !g_stop && (!o.frames || frame < *o.frames); ++frame) {
        eng.step(step);
        if (!o.headless || !o.frames) {
            // Real time when nothing asked for a fixed number of frames.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    eng.quit();
    return 0;
}

}  // namespace app
