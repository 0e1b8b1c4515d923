#pragma once
// The real game scene (buildFarmScene) on a fresh engine and save folder, with the restart scene
// registered, toasts and opened links caught, and helpers that press widgets with real touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "app/FarmScene.h"
#include "app/RestartScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/Hud.h"
#include "farm/controller/HudPools.h"
#include "farm/controller/OfflineEarnings.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/util/Toasts.h"

namespace farmtest {

// An editor change to the scene, made after the builder and before anything wakes.
using Tweak = std::function<void(engine::Scene&)>;

class ControllerTest : public FarmTest {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        FarmTest::SetUp();
        clearStatics();
        // The run's settings, as the app reads them before the engine starts.
        toolkit::GameSettings settings;
        settings.storeAddress = "https://store.test/";
        settings.appId = "com.test.eggfarm";
        toolkit::GameSettings::set(settings);
    }
    void TearDown() override {
        FarmTest::TearDown();
        clearStatics();
        toolkit::GameSettings::set({});
    }

    // (Re)starts the game at `now` on the test's save folder, with the tweak applied.
    void boot(engine::DateTime now = at(2026, 12, 22), Tweak tweak = {}) {
        startEngine(now);
        eng().scenes().registerScene(2, "Restart", app::placeRestartScene);
        startScene([this, tweak](engine::Scene& scene) {
            app::buildFarmScene(scene);
            // What the screens would plug into the controller at scene build.
            scene.forEachObject([this](engine::GameObject& go) {
                if (auto* gm = go.getComponent<farm::GameManager>()) {
                    if (offlineRewardPopup) gm->offline->popup = offlineRewardPopup;
                    if (resumeBuffs) gm->buffs->resume = resumeBuffs;
                }
            });
            if (tweak) tweak(scene);
        });
        // The first frame: the screens take their first-frame steps (the buy button binds its
        // action) before any finger can reach them.
        eng().step(kDt);
    }

    farm::GameManager& gm() { return *farm::GameManager::Existing(); }
    engine::GameObject& object(const char* name) {
        engine::GameObject* go = eng().scenes().findObject(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    template <class T>
    T& component(const char* name) {
        T* c = object(name).getComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    std::string text(const char* name) { return component<engine::Text>(name).text(); }

    // The screen point at the middle of a widget.
    engine::Vec2 centreOf(const char* name) {
        const auto corners = component<engine::Graphic>(name).screenCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void press(const char* name) {
        held_ = centreOf(name);
        engine::Input::get().injectTouch(engine::TouchPhase::Began, held_);
        eng().step(kDt);
    }
    void release() {
        engine::Input::get().injectTouch(engine::TouchPhase::Ended, held_);
        eng().step(kDt);
    }
    void tap(const char* name) {
        press(name);
        release();
    }
    void seconds(float s) { eng().stepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    // Links handed to the device's opener, oldest first.
    std::vector<std::string> links() const { return openedLinks(); }

    // Given to the controller at each boot, as the screens would.
    std::function<void(const farm::OfflineReward&)> offlineRewardPopup;
    std::function<void(farm::BuffOffers&)> resumeBuffs;

  private:
    static void clearStatics() {
        // Pools outlive scenes; one left by a scene without a controller would carry its counts.
        dropRegisteredFieldPools();
    }

    engine::Vec2 held_;
};

}  // namespace farmtest
