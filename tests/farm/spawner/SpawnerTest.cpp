// The spawner's books: the highest level reached, the field areas, and what is asked of it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../FarmTestSupport.h"
#include "farm/egg/Egg.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/util/Toasts.h"

namespace farmtest {
namespace {

using farm::MergeDataManager;

// Drives the spawner inside small scenes and reads the results from the model, the saves and its
// list of spawn requests. Looking up a chicken kind can raise the highest level reached, which is
// saved, paid for and announced, and a later start reads it back. Other tests cover the random
// points of the two field areas, creation on demand, and the worth of an egg with and without its
// upgrade.
class SpawnerTest : public FarmTest {};

TEST_F(SpawnerTest, HighestLevelLoadsFromTheSaveWithOneAsDefault) {
    startScene();
    EXPECT_EQ(model().highLevel(), 1);
    startEngine();
    // Written between the engine's start and the scene's, since the saved level is read while the
    // scene starts.
    saves().setInt("ChickenData", "ChickenLv", 3);
    startScene();
    EXPECT_EQ(model().highLevel(), 3);
}

TEST_F(SpawnerTest, ANewHighestLevelPaysOnceAndOpensThePopup) {
    std::vector<int> popups;
    startScene();
    spawner().newLevelCall.add([&](int lv) { popups.push_back(lv); });

    // More than a lookup: asking for level 3 while the highest is 1 moves the record, saves it,
    // pays and calls newLevelCall. The jump over level 2 still pays 100 once, not once per level
    // passed.
    const data::ChickenKind* kind = spawner().getChickenData(3);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->mergeTag, tag(3));
    EXPECT_EQ(model().highLevel(), 3);
    EXPECT_EQ(saves().getInt("ChickenData", "ChickenLv", -1), 3);
    EXPECT_EQ(model().gems(), 100);
    EXPECT_EQ(popups, std::vector<int>{3});

    spawner().getChickenData(3);  // reached before
    spawner().getChickenData(2);  // below
    EXPECT_EQ(model().gems(), 100);
    EXPECT_EQ(popups, std::vector<int>{3});
    EXPECT_EQ(spawner().getChickenData(9), nullptr);  // not in the table: not reached either
    EXPECT_EQ(model().highLevel(), 3);
    EXPECT_EQ(model().gems(), 100);

    // After the restart the record comes from the save, so level 3 is no longer new and the gems
    // stay at 100.
    restart(at(2026, 12, 22, 11));
    spawner().getChickenData(3);
    EXPECT_EQ(model().gems(), 100);
}

TEST_F(SpawnerTest, WanderPointsStayInTheAreaAroundThePivot) {
    startScene([](engine::Scene& scene) {
        placeBooks(scene);
        auto* s = place<MergeDataManager>(scene, "MergeDataManager");
        auto* pivot = engine::GameObject::create("Field", scene);
        pivot->transform().setPosition({10, -4, 0});
        s->createPivot = pivot;
        s->moveAreaRange = {2, 1};
        // Smaller than the move range on both axes, so a spawn point drawn from the wrong range
        // would soon fall outside these limits.
        s->createRange = {0.5f, 0.25f};
    });
    // Each minimum starts far above the field and each maximum far below it, so the first point
    // replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const engine::Vec3 p = spawner().createMovePoint();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        EXPECT_EQ(p.z, 0.f);
        const engine::Vec3 q = inside(spawner()).spawnPoint();
        // Measured from the pivot at (10, -4), hence the minus 10 here and the plus 4 on y.
        EXPECT_LE(std::abs(q.x - 10), 0.5f);
        EXPECT_LE(std::abs(q.y + 4), 0.25f);
    }
    // The ranges are half-widths: 10 ± 2 gives x from 8 to 12, and -4 ± 1 gives y from -5 to -3.
    EXPECT_GE(minX, 8.f);
    EXPECT_LE(maxX, 12.f);
    EXPECT_GE(minY, -5.f);
    EXPECT_LE(maxY, -3.f);
    // Both axes actually spread over their range.
    EXPECT_GT(maxX - minX, 3.f);
    EXPECT_GT(maxY - minY, 1.5f);
}

TEST_F(SpawnerTest, WithoutAPivotTheFieldCentreIsTheOrigin) {
    startScene([](engine::Scene& scene) {
        placeBooks(scene);
        auto* s = place<MergeDataManager>(scene, "MergeDataManager");
        // createPivot is left unset, so the points must fall within 1 of the origin on each axis.
        s->moveAreaRange = {1, 1};
    });
    for (int i = 0; i < 50; ++i) {
        const engine::Vec3 p = spawner().createMovePoint();
        EXPECT_LE(std::abs(p.x), 1.f);
        EXPECT_LE(std::abs(p.y), 1.f);
    }
}

TEST_F(SpawnerTest, SpawnRequestsAreRecordedUntilTheChickenActorExists) {
    startScene([](engine::Scene& scene) {
        placeBooks(scene);
        place<MergeDataManager>(scene, "MergeDataManager");
        engine::GameObject::create("Box", scene);
    });
    engine::Transform& box = eng().scenes().findObject("Box")->transform();
    spawner().CreateChicken(2, &box);
    spawner().CreateChicken(tag(4));
    spawner().CreateChickenLoad(tag(1));
    // The requests keep the order of the calls, so each index below matches one call: by level
    // with a transform, by tag, and by tag from a load.
    const auto& r = inside(spawner()).spawnRequests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].tag, tag(2));
    EXPECT_TRUE(r[0].atPivot);
    EXPECT_EQ(r[1].level, 4);
    EXPECT_FALSE(r[1].atPivot);
    EXPECT_TRUE(r[2].fromLoad);
}

TEST_F(SpawnerTest, AllChickenAsksForEveryLevelWithoutCounting) {
    startScene();
    inside(spawner()).allChicken();
    const auto& asked = inside(spawner()).spawnRequests();
    ASSERT_EQ(asked.size(), 4u);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(asked[level - 1].level, level);
        EXPECT_EQ(asked[level - 1].tag, tag(level));
        EXPECT_FALSE(asked[level - 1].fromLoad);
    }
    // Asking for a chicken does not make it owned; the tags in the model are left as they were.
    EXPECT_TRUE(model().ownedTags().empty());
}

TEST_F(SpawnerTest, MadeOnDemandWithItsSetUpRunOnce) {
    startEngine();
    saves().setInt("ChickenData", "ChickenLv", 4);
    startScene([](engine::Scene& scene) { placeBooks(scene); });
    MergeDataManager* made = MergeDataManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "MergeDataManager");
    // The scene has no spawner of its own, so finding the saved 4 here shows that the set-up had
    // run by the time Instance() returned.
    EXPECT_EQ(model().highLevel(), 4);
    EXPECT_EQ(MergeDataManager::Instance(), made);
}

TEST_F(SpawnerTest, ResetSaveDeletesTheHighestLevel) {
    startScene();
    // Raises the level from 1 to 2, which writes the ChickenData file that the wipe then has to
    // delete.
    spawner().getChickenData(2);
    model().wipeSaves();
    EXPECT_FALSE(saves().hasFile("ChickenData"));
    restart(at(2026, 12, 22, 12));
    EXPECT_EQ(model().highLevel(), 1);
}

TEST_F(SpawnerTest, EggWorthAddsTheUpgradeAndSticksAtInt32Max) {
    startScene();
    data::EggKind egg;
    egg.eggAmount = 3;
    EXPECT_EQ(farm::Egg::EggAmountCalc(egg), 3);
    byHand(model()).raiseUpgrade(farm::Upgrade::EggAmountUp, 2);  // +4
    EXPECT_EQ(farm::Egg::EggAmountCalc(egg), 7);
    // One below the limit plus the upgrade's 4 would pass int's maximum by 3; the sum has to stop
    // at the maximum, as signed overflow is undefined in C++.
    egg.eggAmount = std::numeric_limits<int>::max() - 1;
    EXPECT_EQ(farm::Egg::EggAmountCalc(egg), std::numeric_limits<int>::max());
}

TEST_F(SpawnerTest, EggWorthWithoutUpgradeManagerIsTheBaseAmount) {
    // An empty scene, without the books the other tests place, so there is no upgrade to add and 5
    // stays 5.
    startScene([](engine::Scene&) {});
    data::EggKind egg;
    egg.eggAmount = 5;
    EXPECT_EQ(farm::Egg::EggAmountCalc(egg), 5);
}

}  // namespace
}  // namespace farmtest
