#pragma once
// An engine with an empty active scene and a headless driver: what render, UI and input tests
// build on.
#include "support/TempPath.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace enginetest {

inline engine::EngineOptions testEngineOptions() {
    engine::EngineOptions o;
    o.saveDir = eggtest::tempPath("eggfarm-ui-tests");
    return o;
}

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() : eng(testEngineOptions()), drv(eng) {
        eng.scenes().registerScene(0, "Test", [](engine::Scene&) {});
        eng.scenes().loadSceneNow(0);
    }
    engine::Engine eng;
    engine::HeadlessDriver drv;
};

}  // namespace enginetest
