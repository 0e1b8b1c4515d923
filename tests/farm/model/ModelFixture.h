#pragma once
// A farm's model on its own, on a temporary save folder: no engine, no scene. Tests run a verb
// that must be refused through expectRefused, which checks that nothing at all changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"
#include "farm/model/FarmModel.h"
#include "support/TempPath.h"

namespace farmtest {

using farm::Changes;
using farm::FarmModel;
using farm::Quest;
using farm::Refusal;
using farm::Upgrade;

class FarmModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = eggtest::tempPath(
            "eggfarm-model-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        clock_.set(at(2026, 12, 22));
        open();
    }
    void TearDown() override {
        model_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // (Re)opens the saves and a fresh model on them, as a start of the game does.
    void open(farm::FarmRules rules = {}) {
        model_.reset();
        store_ = std::make_unique<engine::SaveStore>(dir_, &log_);
        farm::FarmDeps deps{*store_, rng_, clock_, log_};
        deps.chickens = table_ ? table_ : &chickens_.table;
        deps.skills = &skills_;
        model_ = std::make_unique<FarmModel>(std::move(deps), rules);
        model_->load();
        model_->changed.add([this](const Changes& c) { heard.push_back(c); });
    }

    FarmModel& m() { return *model_; }
    engine::SaveStore& saves() { return *store_; }
    const std::string& tag(int level) const { return chickens_.tag(level); }
    // Everything saved, as text: a refused verb must leave it as it was.
    std::string savedText() {
        std::string out;
        for (const engine::SaveEntry& e : store_->dumpAll())
            out += e.file + "/" + e.key + "=" + e.value + "\n";
        return out;
    }
    // Runs a verb that must be refused with `why`, and checks that nothing at all changed.
    template <class Verb>
    void expectRefused(Refusal why, Verb verb) {
        const std::string before = savedText();
        const farm::FarmBooks books = m().books();
        const std::size_t announced = heard.size();
        EXPECT_EQ(verb().refusal, why);
        EXPECT_EQ(savedText(), before);
        EXPECT_EQ(m().books().gold, books.gold);
        EXPECT_EQ(m().books().gems, books.gems);
        EXPECT_EQ(m().books().eggs, books.eggs);
        EXPECT_EQ(m().books().kinds, books.kinds);
        EXPECT_EQ(m().books().quests, books.quests);
        EXPECT_EQ(m().books().grantLv, books.grantLv);
        EXPECT_EQ(m().books().lifetime, books.lifetime);
        EXPECT_EQ(heard.size(), announced);
    }

    engine::Clock& clock() { return clock_; }
    engine::Random& rng() { return rng_; }
    engine::Log& log() { return log_; }

    ChickenTable chickens_;
    const data::MergeData* table_ = nullptr;  // another chicken table, set before open()
    data::SkillData skills_ = makeSkillTable();
    std::vector<Changes> heard;

  private:
    std::filesystem::path dir_;
    engine::Log log_;
    engine::Random rng_{7};
    engine::Clock clock_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<FarmModel> model_;
};

}  // namespace farmtest
