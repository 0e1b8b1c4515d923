#pragma once
// A fresh engine per test, and a probe component that writes every lifecycle call it receives
// into a journal ("A.awake", "A.update", ...) so tests can compare whole call sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    // Returns what was written so far and starts over.
    std::vector<std::string> take();
    int count(std::string_view line) const;
    // Lines that begin with the prefix, in order.
    std::vector<std::string> startingWith(std::string_view prefix) const;
    // Position of the first line equal to the text, or -1.
    int indexOf(std::string_view line) const;
};

class Probe : public engine::Component {
  public:
    using Action = std::function<void(Probe&)>;
    // Extra work to do on an event ("awake", "update", "onDestroy", ...), after its journal line.
    using Actions = std::map<std::string, Action>;

    Probe(Journal& journal, std::string tag, Actions actions = {})
        : journal_(journal), tag_(std::move(tag)), actions_(std::move(actions)) {}

    const std::string& tag() const { return tag_; }
    void on(const std::string& event, Action action) { actions_[event] = std::move(action); }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "unfocus"); }
    void onApplicationQuit() override { note("quit"); }

  private:
    void note(const std::string& event);

    Journal& journal_;
    std::string tag_;
    Actions actions_;
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    engine::SceneManager& scenes() { return engine->scenes(); }
    void step(int frames = 1, float dt = 1.0f / 60.0f) { engine->stepFrames(frames, dt); }
    engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
    }
    Probe* probe(engine::GameObject* go, const std::string& tag, Probe::Actions actions = {}) {
        return go->addComponent<Probe>(journal, tag, std::move(actions));
    }

    // Declared before the engine: the engine's teardown still writes into it.
    Journal journal;
    std::filesystem::path saveDir;
    std::unique_ptr<engine::Engine> engine;
};

// Lines of the form "<tag>.<event>" for every tag given, in order.
std::vector<std::string> lines(std::initializer_list<std::string_view> tags,
                               std::string_view event);

}  // namespace enginetest
