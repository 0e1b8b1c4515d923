// Switching scenes: what survives, when the switch happens, and background loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/Routine.h"

namespace enginetest {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;

// Tests also build journal text from these numbers: "render@1" means that the farm was active.
constexpr int kFarm = 1;
constexpr int kShop = 2;

class SceneLoadTest : public EngineTest {
  protected:
    SceneLoadTest() {
        // Each scene holds one probed root named after the scene, with one probed child.
        for (auto [index, name] : {std::pair{kFarm, "Farm"}, {kShop, "Shop"}})
            scenes().registerScene(index, name, [this, name = std::string(name)](engine::Scene& s) {
                // The root goes into the scene being built by passing it explicitly. This function
                // runs at every load of its index, long after the constructor's loop has ended,
                // which is why the name is captured as its own string.
                GameObject* root = GameObject::create(name, s);
                probe(root, name);
                probe(make(name + "Child", root), name + "Child");
            });
    }
    int active() const { return engine->scenes().activeScene()->buildIndex(); }
};

// Leaves one note per frame for as long as it lives, so the count after a load tells whether the
// routine went with its object.
engine::Routine ticker(Journal& j, std::string tag) {
    for (;;) {
        co_await engine::nextFrame();
        j.add(tag + ".tick");
    }
}

TEST_F(SceneLoadTest, KeptObjectsSurviveAndTheRestIsDestroyed) {
    scenes().loadSceneNow(kFarm);
    EXPECT_EQ(scenes().activeScene()->name(), "Farm");
    GameObject* kept = make("Kept");
    Probe* pk = probe(kept, "Kept");
    GameObject* keptChild = make("KeptChild", kept);
    // Asked of the root alone; the next check shows that the child changes scene with it.
    kept->dontDestroyOnLoad();
    EXPECT_EQ(keptChild->scene(), &scenes().persistentScene());
    pk->startRoutine(ticker(journal, "Kept"));
    GameObject* farm = scenes().activeScene()->findByName("Farm");
    farm->getComponent<Probe>()->startRoutine(ticker(journal, "Farm"));
    Ref<GameObject> rFarm = farm, rKept = kept;
    // Lets the start calls happen before the journal is emptied. A "Kept.start" found after the
    // switch would then be a second one, which the test rules out.
    step();
    journal.take();

    // Called between frames, so the switch is complete when this returns and can be checked
    // without a step.
    scenes().loadSceneNow(kShop);
    EXPECT_EQ(active(), kShop);
    EXPECT_FALSE(rFarm);
    ASSERT_TRUE(rKept);
    EXPECT_EQ(scenes().findObject("Farm"), nullptr);
    EXPECT_EQ(scenes().findObject("KeptChild"), keptChild);
    // The old scene goes before the new one wakes; kept objects are not woken again.
    EXPECT_THAT(journal.take(),
                ElementsAre("Farm.onDisable", "FarmChild.onDisable", "Farm.onDestroy",
                            "FarmChild.onDestroy", "Shop.awake", "Shop.onEnable", "ShopChild.awake",
                            "ShopChild.onEnable"));
    // Two frames give the kept routine two ticks and the farm's none, since its object is gone.
    // The new scene's start calls wait for the first of these frames.
    step(2);
    EXPECT_EQ(journal.count("Kept.tick"), 2);
    EXPECT_EQ(journal.count("Farm.tick"), 0);
    EXPECT_EQ(journal.count("Kept.start"), 0);
    EXPECT_EQ(journal.count("Shop.start"), 1);
}

TEST_F(SceneLoadTest, UnknownBuildIndexIsLoggedAndTheSceneStays) {
    scenes().loadSceneNow(kFarm);
    // No scene is registered under 42. The index must be refused before anything is torn down, as
    // the missing "Farm.onDestroy" confirms.
    scenes().loadSceneNow(42);
    EXPECT_EQ(active(), kFarm);
    EXPECT_TRUE(engine->log().contains("42"));
    EXPECT_EQ(journal.count("Farm.onDestroy"), 0);
}

// Asked from inside a frame, both ways of loading switch once the frame is over.
class LoadInFrameTest : public SceneLoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadInFrameTest, SwitchHappensAtTheEndOfTheFrame) {
    const bool now = GetParam();
    scenes().loadSceneNow(kFarm);
    GameObject* farm = scenes().activeScene()->findByName("Farm");
    farm->getComponent<Probe>()->on("update", [&](Probe&) {
        if (now)
            scenes().loadSceneNow(kShop);
        else
            scenes().loadScene(kShop);
        // Holds for both calls: even loadSceneNow just records the request here, so the object
        // whose update is running is not destroyed beneath it.
        EXPECT_EQ(active(), kFarm);
    });
    // Notes which scene is active at drawing time, to show that the old one is still drawn in the
    // frame that asked for the switch.
    engine->addHook(FramePhase::Render, [&] { journal.add("render@" + std::to_string(active())); });
    journal.take();
    step();
    EXPECT_EQ(active(), kShop);
    EXPECT_EQ(journal.count("render@1"), 1);
    // The child's lateUpdate is the old scene's last one, so finding it before the destruction
    // shows that the whole frame was completed first.
    EXPECT_LT(journal.indexOf("FarmChild.lateUpdate"), journal.indexOf("Farm.onDestroy"));
    EXPECT_LT(journal.indexOf("render@1"), journal.indexOf("Farm.onDestroy"));
    EXPECT_LT(journal.indexOf("Farm.onDestroy"), journal.indexOf("Shop.awake"));
    step();
    EXPECT_EQ(journal.count("Shop.start"), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, LoadInFrameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Now" : "Deferred"; });

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    scenes().loadSceneNow(kFarm);
    auto op = scenes().loadSceneAsync(kShop);
    // Set before any step, so the load cannot finish before the hold applies.
    op->allowSceneActivation = false;
    float last = op->progress;
    for (int i = 0; i < 30; ++i) {
        step();
        // Progress may pause but not fall back, and while activation is withheld it may not pass
        // 0.9.
        EXPECT_GE(op->progress, last);
        EXPECT_LE(op->progress, 0.9f);
        last = op->progress;
    }
    // The loop would also pass if progress stuck at a lower value; this shows that loading did
    // reach the holding point.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(active(), kFarm);

    // Allowed during a frame: the switch comes at the end of that frame.
    scenes().activeScene()->findByName("Farm")->getComponent<Probe>()->on(
        "update", [&](Probe&) { op->allowSceneActivation = true; });
    // One step is enough: loading is already complete up to the hold, so the flag set in this
    // frame's update takes effect when the frame ends.
    step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(active(), kShop);
    EXPECT_EQ(journal.count("Shop.awake"), 1);
}

TEST_F(SceneLoadTest, BackgroundLoadAllowedFromTheStartFinishesByItself) {
    scenes().loadSceneNow(kFarm);
    auto op = scenes().loadSceneAsync(kShop);
    int frames = 0;
    // The limit of 100 turns a load that never completes into a failed check instead of an endless
    // loop.
    while (!op->isDone && frames < 100) {
        // Checked before each step while isDone is false, so the old scene must stay active until
        // the load reports completion.
        EXPECT_EQ(active(), kFarm);
        step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);  // loads in the background, not at once
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(active(), kShop);
}

// Objects change owner scene with their parent: under a kept object they survive a load, and a
// kept object put under a scene object goes with that scene.
TEST_F(SceneLoadTest, ParentingMovesObjectsBetweenTheSceneAndTheKeptScene) {
    scenes().loadSceneNow(kFarm);
    GameObject* keeper = make("Keeper");
    keeper->dontDestroyOnLoad();
    GameObject* leaving = make("Leaving");
    leaving->dontDestroyOnLoad();
    GameObject* farmChild = scenes().activeScene()->findByName("FarmChild");
    GameObject* farm = scenes().activeScene()->findByName("Farm");

    GameObject* grandchild = make("Grandchild", farmChild);
    grandchild->transform().setLocalPosition({3, 4});
    farm->transform().setLocalPosition({10, 0});
    // The parent stays in the farm scene, so the object must become a root to move. Its world
    // place is 10 + 3 = 13 across and 0 + 4 = 4 up, and that has to survive the loss of both
    // ancestors.
    grandchild->dontDestroyOnLoad();  // leaves its parent, keeps its place
    EXPECT_EQ(grandchild->transform().parent(), nullptr);
    EXPECT_EQ(grandchild->transform().position(), (engine::Vec3{13, 4}));

    // Reparenting alone changes the owning scene, at once and in both directions; no load is
    // needed for the two scene checks here to hold.
    farmChild->transform().setParent(&keeper->transform());
    EXPECT_EQ(farmChild->scene(), &scenes().persistentScene());
    leaving->transform().setParent(&farm->transform());
    EXPECT_EQ(leaving->scene(), scenes().activeScene());
    // The raw pointer to the object that goes with the farm dangles after the load, so survival is
    // read through handles.
    Ref<GameObject> rChild = farmChild, rLeaving = leaving, rGrandchild = grandchild;

    scenes().loadSceneNow(kShop);
    EXPECT_TRUE(rChild);
    EXPECT_TRUE(rGrandchild);
    EXPECT_FALSE(rLeaving);
    EXPECT_EQ(journal.count("FarmChild.onDestroy"), 0);
    EXPECT_EQ(journal.count("Farm.onDestroy"), 1);
    // Keeper, FarmChild and Grandchild. Children count as well as roots, and the one moved under
    // the farm no longer does.
    EXPECT_EQ(scenes().persistentScene().objectCount(), 3u);
}

// A load asked for while a scene is being built or torn down waits for that switch to finish.
TEST_F(SceneLoadTest, LoadAskedDuringASwitchRunsAfterIt) {
    scenes().registerScene(3, "Chain", [this](engine::Scene& s) {
        probe(GameObject::create("Chain", s), "Chain");
        // Runs while the switch to this very scene is in progress. Acting on it at once would tear
        // down a half-built scene, so the request is held back.
        scenes().loadSceneNow(kFarm);
    });
    scenes().loadSceneNow(3);
    // The held request has not run yet although no frame is in progress: the first switch
    // finishes, awake included, and the second comes with the next step.
    EXPECT_EQ(active(), 3);
    EXPECT_EQ(journal.count("Chain.awake"), 1);
    step();
    EXPECT_EQ(active(), kFarm);
    EXPECT_EQ(journal.count("Chain.onDestroy"), 1);
    EXPECT_EQ(journal.count("Farm.awake"), 1);
}

}  // namespace
}  // namespace enginetest
