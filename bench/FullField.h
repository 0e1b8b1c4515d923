#pragma once
// The farm scene on a full field, as a long-played save has it: the maxima of the top field
// upgrades (egg field level 9: 100 eggs, chicken field level 40: 45 chickens), the eggs lying on
// the field. The field is filled with the fast-laying buff on, under which the chickens stand
// and lay; walk() turns it off, so they idle and wander as in play (a few walk at any time).
// Or a fresh farm, for the empty figures.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/FarmScene.h"
#include "data/Tables.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/GameManager.h"
#include "farm/egg/Egg.h"
#include "farm/host/ModelHost.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/pool/PoolingSystem.h"

namespace bench {

using ChickenPool = toolkit::PoolingSystemSingle<farm::Merge_Chicken>;
using EggPool = toolkit::PoolingSystemSingle<farm::Egg>;

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kEggFieldLv = 9;       // 10 + 9 x 10 = 100 eggs
inline constexpr int kChickenFieldLv = 40;  // 5 + 40 = 45 chickens
inline constexpr int kKinds = 9;            // five chickens each of the first nine kinds
inline constexpr int kSwipeEvery = 4;       // frames per swiped egg: about what the hens lay

struct FullField {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    int chickens = 0, eggs = 0, maxEggs = 0;

    // full: the top field upgrades and 45 chickens; else a fresh farm (no chickens, no eggs).
    explicit FullField(bool draw, bool full = true, bool window = false) {
        dir = std::filesystem::temp_directory_path() /
              ("eggfarm-field-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::EngineOptions o;
        o.saveDir = dir;
        o.seed = 11;
        o.now = engine::DateTime::fromCivil(2026, 12, 22, 10, 0, 0);
        eng = std::make_unique<engine::Engine>(o);
        engine::Sprite::setAssetDir(data::assetDir());
        // A long-played save: both fields at their top level and a full farm of chickens.
        engine::SaveStore& s = eng->saves();
        if (full) {
            namespace lv = farm::savefiles::SkillUpgradeLv;
            s.setInt(lv::file, lv::MaxEggFieldLvPassive, kEggFieldLv);
            s.setInt(lv::file, lv::MaxChickenFieldLvPassive, kChickenFieldLv);
            for (int k = 1; k <= kKinds; ++k)
                s.setInt("ChickenSave", "Chicken0" + std::to_string(k), 45 / kKinds);
        }
        eng->service<engine::Input>();
        eng->service<engine::RenderService>();
        if (draw) {
            engine::sdl::BackendOptions bo;
            bo.offscreen = !window;
            backend = std::make_unique<engine::sdl::SdlBackend>(*eng, bo);
        }
        eng->scenes().registerScene(1, "Game", app::buildFarmScene);
        eng->scenes().loadSceneNow(1);
        // Fast laying fills the field in a few seconds and keeps it topped up.
        if (farm::GameManager* gm = farm::GameManager::Existing()) gm->setOutEggChickenBuff(true);
        if (farm::ModelHost* host = farm::ModelHost::Existing())
            maxEggs = host->model().maxEggField();
        for (int i = 0; full && i < 60 * 60 && countEggs() < maxEggs; ++i)
            eng->step(kStep);
        eng->stepFrames(30, kStep);  // the last eggs roll to rest
        chickens = ChickenPool::Instance()->getActiveCount();
        eggs = countEggs();
    }
    ~FullField() {
        eng->quit();
        backend.reset();
        eng.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static int countEggs() { return EggPool::Instance()->getActiveCount(); }

    // The chickens idle and wander as in play, from a steady state on.
    void walk() {
        if (farm::GameManager* gm = farm::GameManager::Existing()) gm->setOutEggChickenBuff(false);
        eng->stepFrames(60 * 20, kStep);
    }
    static int walking() {
        int n = 0;
        for (farm::Merge_Chicken* c : ChickenPool::Instance()->getActiveList())
            n += c->nowState == farm::ChickenState::Move || c->nowState == farm::ChickenState::Run;
        return n;
    }

    // Swipes one lying egg into the basket; the chickens lay its replacement.
    void sendOneEgg() {
        for (farm::Egg* e : EggPool::Instance()->getActiveList())
            if (!e->IsPutining()) {
                e->putInBasket();
                return;
            }
    }
    int flying() const {
        int n = 0;
        for (farm::Egg* e : EggPool::Instance()->getActiveList())
            n += e->IsPutining() ? 1 : 0;
        return n;
    }
};

}  // namespace bench
