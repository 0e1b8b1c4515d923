#pragma once
// A fresh engine per test, with its save folder in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/TempPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace toolkit_test {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "eggfarm-toolkit-" + std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        dir_ = eggtest::tempPath(name);  // of this process alone
        std::filesystem::remove_all(dir_);
        engine::EngineOptions o;
        o.saveDir = dir_;
        o.seed = 7;
        eng_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override {
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    engine::Engine& eng() { return *eng_; }
    engine::Log& log() { return eng_->log(); }
    // Registers the builder as scene 1 and loads it.
    void loadScene(engine::SceneBuilder builder) {
        eng_->scenes().registerScene(1, "Game", std::move(builder));
        eng_->scenes().loadSceneNow(1);
    }
    // Loads scene 1 again: the old one is torn down first.
    void reloadScene() { eng_->scenes().loadSceneNow(1); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace toolkit_test
