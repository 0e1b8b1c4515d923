#pragma once
// A farm on a fresh engine per test: a temporary save folder that survives restarts within the
// test, small in-memory chicken and upgrade tables with known numbers, and a scene builder that
// places the managers the test asks for.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FarmModelTestAccess.h"
#include "SpawnerTestAccess.h"
#include "app/FarmScene.h"
#include "data/DesignTables.h"
#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/OfflineDevice.h"
#include "engine/save/SaveStore.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "support/TempPath.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/util/Toasts.h"

namespace farmtest {

// Four kinds laying eggs worth 1, 2, 3 and 5.
struct ChickenTable {
    std::array<data::EggKind, 4> eggs;
    data::MergeData table;

    ChickenTable() {
        const int amounts[4] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            eggs[i].name = "Egg0" + std::to_string(i + 1);
            eggs[i].eggTag = eggs[i].name;
            eggs[i].eggAmount = amounts[i];
            data::ChickenKind kind;
            kind.name = "Chicken0" + std::to_string(i + 1);
            kind.mergeTag = kind.name;
            kind.mergeLv = i + 1;
            kind.eggSpawnTime = 10;
            kind.eggPrefab = &eggs[i];
            table.mergeList.push_back(kind);
        }
    }
    ChickenTable(const ChickenTable&) = delete;
    const std::string& tag(int level) const { return table.mergeList[level - 1].mergeTag; }
};

// Three passive levels (0..2), four field levels (0..3); odds of kind k at level L are
// Chicken02: L %, Chicken03: 2.5 L %, Chicken04: 5 L % (100 % at level 20); odds prices 10 + L.
inline data::SkillData makeSkillTable() {
    data::SkillData s;
    s.outEggSpeedData = {0.f, 0.25f, 0.5f};
    s.outEggSpeedCostData = {0, 10, 20};
    s.eggCostUpData = {0.f, 1.5f, 3.f};
    s.eggCostUpCostData = {0, 5, 6};
    s.eggAmountUpData = {0.f, 2.9f, 4.f};
    s.eggAmountUpCostData = {0, 7, 8};
    s.eggFieldMaxCostData = {0, 100, 200, 300};
    s.chickenFieldMaxCostData = {0, 150, 250, 350};
    const float steps[3] = {1.f, 2.5f, 5.f};
    for (int k = 0; k < 3; ++k) {
        std::vector<float> percents;
        std::vector<int> costs;
        for (int level = 0; level <= 20; ++level) {
            percents.push_back(steps[k] * static_cast<float>(level));
            costs.push_back(10 + level);
        }
        const std::string tag = "Chicken0" + std::to_string(k + 2);
        s.chickenUpgradePercentDic[tag] = percents;
        s.chickenUpgradeCostDic[tag] = costs;
    }
    return s;
}

using Builder = std::function<void(engine::Scene&)>;

template <class T>
T* place(engine::Scene& scene, const char* name) {
    return engine::GameObject::create(name, scene)->addComponent<T>();
}

// The farm's books with design values of the test's own; the managers placed after it use it.
inline farm::ModelHost* placeBooks(engine::Scene& scene, const farm::FarmRules& rules = {}) {
    auto* host = place<farm::ModelHost>(scene, "FarmModel");
    host->rules = rules;
    return host;
}

inline std::vector<std::string> toastsIn(const engine::Log& log) {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.lines())
        if (line.text.rfind("toast: ", 0) == 0) out.push_back(line.text.substr(7));
    return out;
}

// The game scene's managers in their set-up order, after the farm's books (placed here unless
// the builder placed them already); the gift spawner hatches its boxes' chickens through the
// chicken spawner, as in the game.
inline void placeAllManagers(engine::Scene& scene) {
    if (!scene.findByName("FarmModel")) placeBooks(scene);
    place<farm::SkillManager>(scene, "SkillManager");
    auto* chickens = place<farm::MergeDataManager>(scene, "MergeDataManager");
    // The field's pools, taken once as the game's builder takes them.
    chickens->kit.pools = app::takeFieldPools();
    place<farm::TycoonDataManager>(scene, "TycoonDataManager")->spawner = chickens;
    auto* gifts = place<farm::GiftSpawner>(scene, "GiftSpawner");
    gifts->chickens = chickens;
    gifts->kit.pools = chickens->kit.pools;
    place<farm::QuestManager>(scene, "QuestManager");
}

// A pool never made is left unmade (no engine may be running to hold its parent).
template <class T>
void dropIfMade() {
    if (toolkit::PoolingSystemSingle<T>::HasInstance())
        toolkit::PoolingSystemSingle<T>::Instance()->ResetInstance();
}

// The field's pools a scene without a controller leaves registered (the controller drops them
// with its scene); a test that ends such a scene drops them so the next starts empty.
inline void dropRegisteredFieldPools() {
    dropIfMade<farm::Egg>();
    dropIfMade<farm::Merge_Chicken>();
    dropIfMade<farm::DropBoxItem>();
}

inline engine::DateTime at(int y, int mo, int d, int h = 10, int mi = 0, int s = 0) {
    return engine::DateTime::fromCivil(y, mo, d, h, mi, s);
}

class FarmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "eggfarm-farm-" + std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = eggtest::tempPath(name);  // of this process alone
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // (Re)starts the engine on the test's save folder, the device clock at `now`.
    void startEngine(engine::DateTime now = at(2026, 12, 22)) {
        eng_.reset();
        engine::EngineOptions o;
        o.saveDir = dir_;
        o.seed = 7;
        o.now = now;
        eng_ = std::make_unique<engine::Engine>(o);
        // The test's own tables, handed to the engine the farm is built on.
        data::DesignTables& tables = eng_->service<data::DesignTables>();
        tables.chickens = chickenTable_;
        tables.skills = &skills_;
        // Links are only logged and kept (openedLinks), never handed to the desktop.
        if (engine::DesktopDevice* desktop = engine::Device::get().desktop())
            desktop->options().openLinks = false;
    }
    // The links the game handed to the device's link opener, oldest first.
    std::vector<std::string> openedLinks() const {
        engine::Device& device = eng_->service<engine::Device>();
        if (engine::DesktopDevice* desktop = device.desktop()) return desktop->openedLinks();
        if (auto* offline = dynamic_cast<engine::OfflineDevice*>(&device.services()))
            return offline->loggedLinks();
        return {};
    }
    // Starts the engine (unless running) and loads a game scene made by the builder.
    void startScene(Builder builder = placeAllManagers) {
        if (!eng_) startEngine();
        eng_->scenes().registerScene(1, "Game", std::move(builder));
        eng_->scenes().loadSceneNow(1);
    }
    // Quits and starts the game again on the same save folder.
    void restart(engine::DateTime now, Builder builder = placeAllManagers) {
        startEngine(now);
        startScene(std::move(builder));
    }

    engine::Engine& eng() { return *eng_; }
    engine::SaveStore& saves() { return eng_->saves(); }
    engine::Log& log() { return eng_->log(); }
    farm::TycoonDataManager& ledger() { return *farm::TycoonDataManager::Existing(); }
    farm::GiftSpawner& giftSpawner() { return *farm::GiftSpawner::Existing(); }
    farm::SkillManager& skills() { return *farm::SkillManager::Existing(); }
    farm::QuestManager& quests() { return *farm::QuestManager::Existing(); }
    farm::MergeDataManager& spawner() { return *farm::MergeDataManager::Existing(); }
    farm::FarmModel& model() { return farm::ModelHost::Existing()->model(); }
    // A chicken of a level from a box or the tutorial, as the game adds one: booked by the
    // model, then placed at the pivot (none: a random point). False when the books refused it.
    bool addChicken(int level, engine::Transform* pivot) {
        if (!model().addChicken(level)) return false;
        spawner().CreateChicken(level, pivot);
        return true;
    }
    // What the player was told, oldest first (every toast is logged as "toast: TEXT").
    std::vector<std::string> toasts() const { return toastsIn(eng_->log()); }
    const std::string& tag(int level) const { return chickens_.tag(level); }

    ChickenTable chickens_;
    const data::MergeData* chickenTable_ = &chickens_.table;  // what the next engine is given
    data::SkillData skills_ = makeSkillTable();

  private:
    // Process-wide state that outlives a scene (and so a test).

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace farmtest
