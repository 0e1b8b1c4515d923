#pragma once
// A fresh engine per test, with its save folder in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace toolkit_test {

// Workaround for a known engine bug (KnownEngineBugTest): destroying an object that has children
// reads the children after freeing them. Destroying every object leaves first avoids it.
inline void destroyLeavesFirst(engine::Engine& eng, bool activeSceneOnly = false) {
    std::vector<engine::GameObject*> order;  // parents before their children
    auto collect = [&](engine::GameObject& go) { order.push_back(&go); };
    if (activeSceneOnly)
        eng.scenes().activeScene()->forEachObject(collect);
    else
        eng.scenes().forEachLoaded(collect);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        engine::GameObject::destroy(*it);
    eng.scenes().flushDestroyed();
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "eggfarm-toolkit-" + std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        engine::EngineOptions o;
        o.saveDir = dir_;
        o.seed = 7;
        eng_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override {
        destroyLeavesFirst(*eng_);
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
    // Loads scene 1 again; the old one goes leaves first (see destroyLeavesFirst).
    void reloadScene() {
        destroyLeavesFirst(*eng_, true);
        eng_->scenes().loadSceneNow(1);
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace toolkit_test
