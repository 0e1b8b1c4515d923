/*
 * Sets up a playable field for tests and gives them helpers to place chickens and eggs, send
 * touches and let time pass. SetUp must choose the chicken table and sprite folder first, because
 * startField then starts an engine that takes the table by pointer. startField prepares saves and
 * sound clips, has build create and wire the scene, and runs one frame. After that the helpers
 * work on the live managers and on the process-wide pools, and each touch costs one engine frame.
 * TearDown reads the log while the engine still exists, then drops the engine, and the pools after
 * it.
 */
#pragma once
// The field on a fresh engine: camera, managers, the farm controller, the touch dispatcher with
// the farm's masks, the egg floor and a basket, and five chicken kinds whose every picture is a
// real (tiny) file, so a renderer's sprite name tells which kind it shows. Sounds are silent
// 30-second clips: every play takes a fresh source, so a sound's source count is its play count.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "support/TempPath.h"

#include "FarmTestSupport.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/chicken/ChickenPrefab.h"
#include "farm/chicken/LayingBar.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/FieldActions.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/HudPools.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/egg/Egg.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/egg/EggPrefab.h"
#include "farm/field/Layers.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/host/ModelHost.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/fx/EffectTemplates.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/sound/SoundManager.h"

namespace fieldtest {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using farm::ChickenState;
using farm::Egg;
using farm::Merge_Chicken;

// Sizes both the egg array and the loops that make kinds and picture files, so a sixth kind also
// needs a sixth value in the worth list.
inline constexpr int kKinds = 5;
inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr Vec3 kBasketAt{4, 8.5f, 0};

// Level L: sprites "FieldTest/ckL_<layer>", laying every 2 + 2 L seconds, eggs worth 1, 2, 3,
// 5, 8, a Pivot scaled 1 + L / 10. Level 1's tail is drawn flipped.
struct FieldTable {
    // The kinds in the table point into this array, so it has to live, unmoved, as long as
    // anything reads the table.
    std::array<data::EggKind, kKinds> eggs;
    data::MergeData table;

    // The fixture writes its picture files under these same names, so table and disk cannot drift
    // apart. Level 3 with layer "x" gives "FieldTest/ck3_x".
    static std::string sprite(int level, const char* layer) {
        return "FieldTest/ck" + std::to_string(level) + "_" + layer;
    }
    static std::string eggSprite(int level, const char* part) {
        return "FieldTest/egg" + std::to_string(level) + "_" + part;
    }

    FieldTable() {
        const int worth[kKinds] = {1, 2, 3, 5, 8};
        for (int i = 0; i < kKinds; ++i) {
            const int level = i + 1;
            data::EggKind& egg = eggs[i];
            egg.name = "FEgg0" + std::to_string(level);
            egg.eggTag = egg.name;
            egg.eggAmount = worth[i];
            int order = 0;
            // The shell gets order 0 and the shine order 1; both names go into the renderer looks
            // and into the sprite model, in the same sequence.
            for (const char* part : {"shell", "shine"}) {
                egg.renderers.push_back({eggSprite(level, part), engine::Color::white(), order++});
                egg.spriteModel.push_back(eggSprite(level, part));
            }

            data::ChickenKind kind;
            kind.name = "FChicken0" + std::to_string(level);
            kind.mergeTag = kind.name;
            kind.mergeLv = level;
            kind.mergeName = "닭" + std::to_string(level);
            // Level 1 lays every 4 seconds and level 5 every 12, so the laying time alone tells
            // the levels apart.
            kind.eggSpawnTime = 2.0f + 2.0f * static_cast<float>(level);
            kind.eggPrefab = &eggs[i];
            kind.childTranList.push_back({"Model", {}, 0, {1, 1, 1}});
            const float size = 1.0f + static_cast<float>(level) / 10;
            kind.childTranList.push_back({"Pivot", {}, 0, {size, size, 1}});
            // Renderer, sprite model entry and child transform are added together for each layer,
            // after the Model and Pivot children. Layer l is therefore entry l of the first two
            // lists but child l + 2.
            for (int l = 0; l < farm::ChickenPrefab::kLayerCount; ++l) {
                const char* layer = farm::ChickenPrefab::kLayerNames[l];
                data::RendererLook look{sprite(level, layer), engine::Color::white(), l};
                look.flipX = level == 1 && l == 2;
                kind.renderers.push_back(look);
                kind.spriteModel.push_back(look.sprite);
                // The x offset grows with level and layer: level 3, layer 2 sits at 0.06, while
                // layer 0 sits at 0 on every level.
                kind.childTranList.push_back(
                    {layer, {0.01f * static_cast<float>(level * l), 0, 0}, 0, {1, 1, 1}});
            }
            table.mergeList.push_back(std::move(kind));
        }
    }
    // A copy's kinds would still point at the eggs of the table it was copied from, so copying is
    // ruled out.
    FieldTable(const FieldTable&) = delete;
};

// Every picture the tests ask for, written once per test program.
inline const std::filesystem::path& spriteDir() {
    // The lambda runs on the first call only; later calls return the same folder without writing
    // again.
    static const std::filesystem::path dir = [] {
        const auto root = eggtest::tempPath("eggfarm-field-sprites");
        std::vector<std::string> names = {"ChickenFace/happy",
                                          "ChickenFace/sing",
                                          "ChickenFace/sleepy",
                                          "ChickenFace/surprised",
                                          "ChickenAct/mirror",
                                          "ChickenAct/paint",
                                          "ChickenAct/newspaper",
                                          "ChickenAct/demo",
                                          "ChickenAct/song",
                                          "ChickenAct/phone",
                                          farm::LayingBar::kBackSprite,
                                          farm::LayingBar::kFillSprite};
        using namespace toolkit::fxsprite;
        for (const char* fxName : {kSparkle, kStar, kPuff, kRing, kCoin, kEgg, kGem})
            names.push_back(fxName);
        for (int level = 1; level <= kKinds; ++level) {
            for (const char* layer : farm::ChickenPrefab::kLayerNames)
                names.push_back(FieldTable::sprite(level, layer));
            for (const char* part : {"shell", "shine"})
                names.push_back(FieldTable::eggSprite(level, part));
        }
        for (const std::string& name : names) {
            // Names contain a slash, so "FieldTest/ck1_x" becomes Sprites/FieldTest/ck1_x.svg
            // under the root, and the parent folder has to be made before the file is opened.
            const auto file = root / "Sprites" / (name + ".svg");
            std::filesystem::create_directories(file.parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anyone can load it.
            std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                                   "height=\"40\"/>";
        }
        return root;
    }();
    return dir;
}

class FieldTest : public farmtest::FarmTest {
  protected:
    using Tweak = std::function<void(engine::Scene&)>;

    // The base SetUp comes first to clear the save folder. Resetting the pools here as well keeps
    // items left by an earlier test out of this one's counts.
    void SetUp() override {
        FarmTest::SetUp();
        chickenTable_ = &field_.table;
        engine::Sprite::setAssetDir(spriteDir());
        resetFieldStatics();
    }
    // Any log line at Warning or above fails the test. The log belongs to the engine, which the
    // base TearDown destroys, so it is read first; a test must therefore have started an engine by
    // the time it ends.
    void TearDown() override {
        for (const auto& line : log().lines())
            if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << "log: " << line.text;
        FarmTest::TearDown();
        resetFieldStatics();
        engine::Sprite::setAssetDir({});
    }

    // The field scene; the farm controller's tutorial is over.
    void startField(Tweak tweak = {}) {
        // Started here and not left to startScene, because the save flag and the clips below must
        // be in place before the scene is built. startScene finds the engine running and keeps it.
        startEngine();
        engine::AnimatorControllers::get().setAssetRoot(data::assetDir());
        saves().setBool(farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::Tutorial,
                        false);
        auto& clips = engine::AudioClips::get();
        // 30000 samples on one channel at 1000 per second make the 30 seconds. The key joins the
        // path and the tag that build gives each sound set.
        for (const char* name : {"CK_idle", "CK_egg", "CK_merge"})
            clips.add(std::string("FieldTest/") + name,
                      std::make_shared<const engine::AudioClip>(name, 1000, 1,
                                                                std::vector<std::int16_t>(30000)));
        // The tweak runs after build, so it can override anything wired there before the first
        // frame. An empty one is skipped.
        startScene([this, tweak](engine::Scene& scene) {
            build(scene);
            if (tweak) tweak(scene);
        });
        eng().step(kDt);
    }

    // ---- the actors
    // A chicken on the field and on the books, as every chicken of the game is.
    Merge_Chicken* spawn(int level, Vec3 at) {
        // CreateChicken takes a transform, not a point, so one marker is moved to each new place
        // and reused.
        marker_->transform().setPosition(at);
        Merge_Chicken* c = spawner().CreateChicken(level, &marker_->transform());
        EXPECT_NE(c, nullptr);
        // CreateChicken only places the bird; the books are raised separately by its tag, without
        // the model's own checks. If creation failed, nothing is booked and the caller gets null.
        if (c) byHand(model()).inputChicken(c->mergeTag, 1);
        return c;
    }
    // No idle follow-ups, no laying: the chicken stays where it was put until touched.
    static void standStill(Merge_Chicken* c) {
        // The range goes in before the state change, so the Idle entered on the next line already
        // finds 1000 to 1000.
        c->idleTimeRange = {1000, 1000};
        c->changeState(ChickenState::Idle);
        c->eggSpawnTemp = 1000;
    }
    Merge_Chicken* still(int level, Vec3 at) {
        Merge_Chicken* c = spawn(level, at);
        standStill(c);
        return c;
    }
    // An egg of the level's kind, dressed as a chicken would lay it, at rest at `at`.
    Egg* layEgg(int level, Vec3 at) {
        // Levels count from 1 and the array from 0, so valid levels are 1 to kKinds.
        const data::EggKind& kind = field_.eggs[static_cast<std::size_t>(level - 1)];
        Egg* egg = eggPool().newItem(farm::EggPrefab::of(kind));
        egg->transform().setPosition(at);
        // The egg gets the same controller and kit as the spawner holds, so its sounds, effects
        // and pools are those the test looks at.
        egg->control = &gm();
        egg->kit = farm::MergeDataManager::Existing()->kit;
        Egg::setData(*egg, kind);
        return egg;
    }

    static toolkit::PoolingSystemSingle<Merge_Chicken>& chickenPool() {
        return *toolkit::PoolingSystemSingle<Merge_Chicken>::Instance();
    }
    static toolkit::PoolingSystemSingle<Egg>& eggPool() {
        return *toolkit::PoolingSystemSingle<Egg>::Instance();
    }
    int eggsOnField() { return static_cast<int>(eggPool().getActiveListEnable().size()); }
    int chickensActive() { return chickenPool().getActiveCount(); }

    farm::GameManager& gm() { return *farm::GameManager::Existing(); }
    // The field's merge and collect-all, beside the controller as the game places them.
    farm::FieldActions& actions() { return *gm().gameObject().getComponent<farm::FieldActions>(); }
    toolkit::InputClickSystem2D& input() { return *toolkit::InputClickSystem2D::Existing(); }
    toolkit::ParticleManager& fx() { return *toolkit::ParticleManager::Existing(); }

    // How many times a sound was played (each play holds its own source).
    int plays(const std::string& sound) {
        // The key is the bank's name from build, an underscore and the tag, as in
        // "SoundBank_CK_egg". A sound with no entry yet counts as 0 plays.
        auto& dic = toolkit::SoundManager::Existing()->sourceDic;
        auto it = dic.find("SoundBank_" + sound);
        return it == dic.end() ? 0 : static_cast<int>(it->second.size());
    }
    bool hasRing(const Merge_Chicken* c) { return fx().selectRing(c->transform()) != nullptr; }
    // A layer index out of range throws; a renderer without a sprite gives an empty name.
    static std::string spriteOf(const Merge_Chicken* c, int layer) {
        const auto& s = c->spriteRanders.at(static_cast<std::size_t>(layer))->sprite();
        return s ? s->name() : "";
    }

    // ---- time and touches
    void frames(int n) { eng().stepFrames(n, kDt); }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses
    // none: 0.5 seconds gives 30 frames.
    void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
    static Vec2 screen(Vec3 world) { return engine::Camera::main()->worldToScreen(world); }
    // One touch event per frame, so a press and its release never fall in the same frame.
    void touch(TouchPhase phase, Vec2 at) {
        engine::Input::get().injectTouch(phase, at);
        eng().step(kDt);
    }
    void tap(Vec3 world) {
        touch(TouchPhase::Began, screen(world));
        touch(TouchPhase::Ended, screen(world));
    }
    // A finger put down at `from`, moved in even steps to `to`, and lifted there.
    void drag(Vec3 from, Vec3 to, int steps = 12) {
        // Both ends are projected once, before the first frame runs, so the finger's path stays
        // fixed on the screen even if the camera moves. With 12 steps the whole drag takes 14
        // frames.
        const Vec2 a = screen(from), b = screen(to);
        touch(TouchPhase::Began, a);
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, a + (b - a) * (static_cast<float>(i) / steps));
        touch(TouchPhase::Ended, b);
    }

    FieldTable field_;
    engine::GameObject* basket_ = nullptr;

  private:
    // The managers come first because the wiring further down finds them by name. Everything is
    // connected before the scene's first step.
    void build(engine::Scene& scene) {
        farmtest::placeAllManagers(scene);
        engine::GameObject::create("Main Camera", scene)->addComponent<engine::Camera>();

        auto* soundGo = engine::GameObject::create("SoundManager", scene);
        auto* sound = soundGo->addComponent<toolkit::SoundManager>();
        std::vector<toolkit::SoundSet> sets;
        for (const char* name : {"CK_idle", "CK_egg", "CK_merge"}) {
            toolkit::SoundSet s;
            s.audioTag = name;
            s.path = "FieldTest";
            sets.push_back(s);
        }
        // The bank's name is the prefix that plays() looks for.
        sound->banks = {std::make_shared<toolkit::SoundBank>("SoundBank", sets)};

        auto* effects = engine::GameObject::create("ParticleManager", scene)
                            ->addComponent<toolkit::ParticleManager>();
        auto* input = engine::GameObject::create("InputClickSystem2D", scene)
                          ->addComponent<toolkit::InputClickSystem2D>();
        input->maskArr = farm::layers::touchMasks();

        farm::EggFloorInputReceive* floor = farm::EggFloorInputReceive::create();
        basket_ = engine::GameObject::create("EggBasket", scene);
        basket_->transform().setPosition(kBasketAt);
        marker_ = engine::GameObject::create("SpawnMarker", scene);

        auto* gm =
            engine::GameObject::create("GameManager", scene)->addComponent<farm::GameManager>();
        gm->eggBasketTran = basket_;
        gm->eggFloorReceive = floor;
        // The controller's pieces, as the game's builder places them (no display, no popups).
        engine::GameObject& gmGo = gm->gameObject();
        gm->buffs = gmGo.addComponent<farm::BuffOffers>();
        gm->offline = gmGo.addComponent<farm::OfflineEarnings>();
        auto* chickens =
            scene.findByName("MergeDataManager")->getComponent<farm::MergeDataManager>();
        // The field's pools as placeAllManagers took them, handed out as the game's builder does.
        const farm::FieldPools pools = chickens->kit.pools;
        // The same pools go to the counters, the controller, the buff offers, the actions and the
        // kit, so all of them see the same chickens and eggs.
        auto* counts = gmGo.addComponent<farm::HudPools>();
        counts->field = pools;
        gm->pools = counts;
        gm->fieldPools = pools;
        gm->buffs->eggs = pools.eggs;
        auto* actions = gmGo.addComponent<farm::FieldActions>();
        actions->basket = basket_;
        actions->pools = pools;
        // The controller's side of the field and the scene's services, as the game's builder
        // hands them out.
        const farm::FieldKit kit{
            sound, effects, input,
            scene.findByName("SkillManager")->getComponent<farm::SkillManager>(), pools};
        chickens->control = gm;
        // This replaces the whole kit, which so far held only the pools; they are part of the new
        // one too, so the spawner keeps them.
        chickens->kit = kit;
        // The managers the controller uses, as the game's builder hands them.
        gm->sound = sound;
        gm->input = input;
        gm->ledger = scene.findByName("TycoonDataManager")->getComponent<farm::TycoonDataManager>();
        gm->spawner = chickens;
        auto* gifts = scene.findByName("GiftSpawner")->getComponent<farm::GiftSpawner>();
        gifts->control = gm;
        gifts->kit = kit;
    }
    // The check matters because asking for Instance() could make a pool just to reset it, here
    // possibly with no engine running.
    static void resetFieldStatics() {
        if (toolkit::PoolingSystemSingle<Merge_Chicken>::HasInstance())
            chickenPool().ResetInstance();
        if (toolkit::PoolingSystemSingle<Egg>::HasInstance()) eggPool().ResetInstance();
    }

    engine::GameObject* marker_ = nullptr;
};

}  // namespace fieldtest
