#pragma once
// The real game scene with its screens (buildFarmScene, then buildFarmUi) on a fresh engine and
// save folder. Buyers only come when a test makes them, videos load at once and run for one
// second, every sound started is written down, and widgets are pressed with real touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FarmScene.h"
#include "app/UiScene.h"
#include "data/Tables.h"
#include "engine/ads/AdsService.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "farm/FarmTestSupport.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/Hud.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/host/ModelHost.h"
#include "toolkit/ads/AdsConfig.h"
#include "toolkit/settings/GameSettings.h"
#include "ui/common/UIManager.h"

namespace uitest {

using farmtest::at;

// Plays nothing and remembers the name of every clip started.
class RecordingAudio : public engine::SilentAudioBackend {
  public:
    explicit RecordingAudio(std::shared_ptr<std::vector<std::string>> started)
        : started_(std::move(started)) {}
    engine::VoiceId start(const engine::AudioClipPtr& clip,
                          const engine::VoiceStart& how) override {
        if (clip) started_->push_back(clip->name());
        return SilentAudioBackend::start(clip, how);
    }

  private:
    std::shared_ptr<std::vector<std::string>> started_;
};

using Tweak = std::function<void(engine::Scene&)>;

class UiTest : public farmtest::FarmTest {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        FarmTest::SetUp();
        toolkit::AdsConfig::setSettingsFile(data::assetDir() / "Data" / "Settings.json");
        adsConfig = toolkit::AdsConfig::get();
        adsConfig.isTest = false;
        engine::LocalAdsSettings local;
        local.loadDelay = 0;
        local.videoLength = 1;
        adsConfig.local = local;
        // The run's settings, the shipped file's as the app reads them before the engine starts.
        toolkit::GameSettings settings;
        std::string why;
        EXPECT_TRUE(toolkit::GameSettings::applyFile(data::assetDir() / "Data" / "Settings.json",
                                                     settings, &why))
            << why;
        toolkit::GameSettings::set(settings);
    }
    void TearDown() override {
        FarmTest::TearDown();
        toolkit::GameSettings::set({});
    }

    // (Re)starts the game at `now`; the tweak runs after the builders, before anything wakes.
    void boot(engine::DateTime now = at(2026, 12, 22), Tweak tweak = {}) {
        startEngine(now);
        // The test's ads configuration (set up above, maybe changed by the test), handed to the
        // engine the ad bridge starts on.
        eng().service<toolkit::AdsConfigSource>().given = adsConfig;
        // The screens' tests play the farm after its tutorial, unless they ask for it.
        if (!playTutorial) farm::FarmModel::skipTutorial(saves());
        engine::AudioService::get().setBackend(std::make_unique<RecordingAudio>(sounds_));
        startScene([tweak](engine::Scene& scene) {
            app::buildFarmScene(scene);
            app::buildFarmUi(scene);
            if (engine::GameObject* go = scene.findByName("FarmModel")) {
                // No buyer comes by itself.
                auto* books = go->getComponent<farm::ModelHost>();
                books->rules.buyerCreateTime = {1e6f, 1e6f};
                books->rules.buyerVIPCreateTime = {1e6f, 1e6f};
            }
            if (tweak) tweak(scene);
        });
        // The first frame, then one more for the videos to load.
        eng().stepFrames(2, kDt);
    }

    bool playTutorial = false;  // boot on a save whose tutorial is still to play

    ui::UIManager& uiManager() { return *ui::UIManager::Existing(); }
    farm::GameManager& gm() { return *farm::GameManager::Existing(); }
    engine::LocalAdsProvider& ads() { return *engine::AdsService::get().local(); }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* go = eng().scenes().findObject(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    // The first object of that name under the root, depth first.
    static engine::GameObject* findUnder(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (engine::GameObject* found = findUnder(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    engine::GameObject& objectUnder(const std::string& root, const std::string& name) {
        engine::GameObject* go = findUnder(object(root), name);
        EXPECT_NE(go, nullptr) << root << "/" << name;
        return *go;
    }
    std::string text(const std::string& name) {
        auto* t = object(name).getComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }

    static engine::Vec2 centreOf(engine::GameObject& go) {
        auto* g = go.getComponent<engine::Graphic>();
        EXPECT_NE(g, nullptr) << go.name();
        if (!g) return {};
        const auto c = g->screenCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void tapAt(engine::Vec2 point) {
        engine::Input::get().injectTouch(engine::TouchPhase::Began, point);
        eng().step(kDt);
        engine::Input::get().injectTouch(engine::TouchPhase::Ended, point);
        eng().step(kDt);
    }
    void tap(engine::GameObject& go) { tapAt(centreOf(go)); }
    void tap(const std::string& name) { tap(object(name)); }
    void seconds(float s) { eng().stepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    // Watches the video that shows now to its end (the reward is earned) and closes it.
    void watchVideo() {
        ASSERT_TRUE(ads().showing());
        seconds(adsConfig.local->videoLength + 0.1f);
        ASSERT_TRUE(ads().closeVideo());
        eng().stepFrames(2, kDt);
    }
    void closeVideoEarly() {
        ASSERT_TRUE(ads().showing());
        ASSERT_TRUE(ads().closeVideo());
        eng().stepFrames(2, kDt);
    }

    // Sounds started since boot whose clip name holds the sound's name.
    int played(const std::string& sound) const {
        return static_cast<int>(std::count_if(
            sounds_->begin(), sounds_->end(),
            [&](const std::string& s) { return s.find(sound) != std::string::npos; }));
    }
    int logCount(const std::string& line) { return log().count(line); }

    toolkit::AdsConfig adsConfig;

  private:
    std::shared_ptr<std::vector<std::string>> sounds_ =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace uitest
