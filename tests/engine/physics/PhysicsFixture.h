/*
 * Builds an engine with its own save folder for each physics test and takes both down afterwards.
 * Tests place objects with make(), box() or circle(), move time with step(), and ask at() or
 * within() which colliders are found, as object names. The helpers go through the current engine,
 * so after restart() earlier objects and world references must not be used.
 */
#pragma once
// A fresh engine per test with helpers to place objects and read query answers by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise become
        // subfolders: "A/B" turns into "A_B".
        for (char& ch : name)
            if (ch == '/') ch = '_';
        // The process id keeps test programs running at the same time out of each other's folder.
        saveDir_ = std::filesystem::temp_directory_path() /
                   ("eggfarm-physics-" + std::to_string(::getpid()) + "-" + name);
        restart();
    }
    ~PhysicsFixture() override {
        // The engine goes before its save folder is deleted.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(saveDir_, ec);
    }

    // A fresh engine; the old one is torn down first.
    void restart() {
        // Without this, make_unique would build the new engine while the old one still existed.
        engine.reset();
        engine::EngineOptions options;
        // The same folder each time, and it is not cleared here.
        options.saveDir = saveDir_;
        engine = std::make_unique<engine::Engine>(options);
        world().setStepRate(stepRate);
    }

    engine::SceneManager& scenes() { return engine->scenes(); }
    engine::PhysicsWorld& world() { return engine->service<engine::PhysicsWorld>(); }
    void step(int frames = 1, float dt = 1.0f / 60.0f) { engine->stepFrames(frames, dt); }

    engine::GameObject* make(const std::string& name, engine::Vec3 pos = {},
                             engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        // The position is relative to the parent, if there is one.
        go->transform().setLocalPosition(pos);
        return go;
    }
    engine::GameObject* box(const std::string& name, engine::Vec3 pos = {},
                            engine::Vec2 size = {1, 1}) {
        auto* go = make(name, pos);
        go->addComponent<engine::BoxCollider2D>(size);
        return go;
    }
    engine::GameObject* circle(const std::string& name, engine::Vec3 pos = {}, float r = 0.5f) {
        auto* go = make(name, pos);
        go->addComponent<engine::CircleCollider2D>(r);
        return go;
    }

    // Keeps the query's order and repeats, so an object found through two colliders is listed
    // twice.
    static std::vector<std::string> names(const std::vector<engine::Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found)
            out.push_back(c->gameObject().name());
        return out;
    }
    std::vector<std::string> at(engine::Vec2 p, engine::LayerMask mask = engine::LayerMask::all()) {
        return names(world().overlapPoint(p, mask));
    }
    std::vector<std::string> within(engine::Vec2 c, float r,
                                    engine::LayerMask mask = engine::LayerMask::all()) {
        return names(world().overlapCircle(c, r, mask));
    }

    std::unique_ptr<engine::Engine> engine;
    // A new value takes effect at the next restart(), not when it is set.
    float stepRate = 0;  // the world's, at each restart (0: a step every frame)

  private:
    std::filesystem::path saveDir_;
};

using Names = std::vector<std::string>;

}  // namespace physicstest
