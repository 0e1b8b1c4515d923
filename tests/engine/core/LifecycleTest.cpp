// The order and pairing of the calls the engine makes into components, and deferred destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"

namespace enginetest {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture's probe adds a component that writes lines such as "A.awake" to the journal. Taking
// the journal returns its lines and empties it, so a list or a count checked below covers only
// what happened since the last take.
class LifecycleTest : public EngineTest {};

// The frame holds a copy of the token, so its use count tells whether the frame still exists.
engine::Routine waitForever(std::shared_ptr<int> /*life*/) {
    // The loop has no exit, so the token's copy is released only when the coroutine frame itself
    // is destroyed.
    for (;;)
        co_await engine::nextFrame();
}

TEST_F(LifecycleTest, CallsRunInOrderAcrossFrames) {
    probe(make("A"), "A");
    // The object is already active when the probe is added, so awake and onEnable run inside that
    // call, before a frame is stepped. Start waits for the first frame.
    EXPECT_THAT(journal.take(), ElementsAre("A.awake", "A.onEnable"));
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.start", "A.update", "A.lateUpdate"));
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, AwakeWaitsForActivationAndRunsOnceEvenWhenDisabled) {
    GameObject* parent = make("P");
    // With the parent off, A is not active in the hierarchy even though its own flag is still on,
    // so adding a component to it wakes nothing.
    parent->setActive(false);
    Probe* a = probe(make("A", parent), "A");
    a->setEnabled(false);
    EXPECT_FALSE(a->awoken());
    EXPECT_THAT(journal.take(), IsEmpty());

    parent->setActive(true);
    // Awake depends only on the object becoming active; onEnable also needs the component enabled,
    // so it is still missing here.
    EXPECT_THAT(journal.take(), ElementsAre("A.awake"));
    step();  // disabled: neither start nor update
    // Another round of off and on must bring no second awake, and no onDisable or onEnable either
    // while the component stays disabled.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_THAT(journal.take(), IsEmpty());

    a->setEnabled(true);
    EXPECT_THAT(journal.take(), ElementsAre("A.onEnable"));
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.start", "A.update", "A.lateUpdate"));
}

// Random activation, enabling and re-parenting over a small tree. After every change each probe
// has had exactly one more onEnable than onDisable while it is active and enabled (else as many),
// and awake exactly once if its object has ever been active in the hierarchy (else never).
TEST_F(LifecycleTest, EnableAndDisableStayPairedUnderRandomChanges) {
    // The tree at the start: o0 holds o1 and o3, o1 holds o2, and o4 is a second root.
    std::vector<GameObject*> objs;
    objs.push_back(make("o0"));
    objs.push_back(make("o1", objs[0]));
    objs.push_back(make("o2", objs[1]));
    objs.push_back(make("o3", objs[0]));
    objs.push_back(make("o4"));
    const int n = static_cast<int>(objs.size());
    std::vector<Probe*> probes;
    // All true from the start, because the objects are active when their probes are added and so
    // wake at once.
    std::vector<bool> everActive(objs.size(), true);
    for (GameObject* go : objs)
        probes.push_back(probe(go, go->name()));

    // Works out the activity from the objects' own flags by walking up to the root, so the
    // engine's answer is checked against a separate calculation.
    auto expectedActive = [](GameObject* go) {
        for (engine::Transform* t = &go->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    // The fixed seed repeats the same sequence on each run, so the change number in a failure
    // message leads back to the same state.
    engine::Random rnd(7);
    for (int i = 0; i < 600; ++i) {
        // The upper bound is exclusive, which keeps k a valid index; the three kinds of change
        // below are 0, 1 and, under default, 2.
        const int k = rnd.range(0, n);
        switch (rnd.range(0, 3)) {
            case 0:
                objs[k]->setActive(!objs[k]->activeSelf());
                break;
            case 1:
                probes[k]->setEnabled(!probes[k]->enabled());
                break;
            default: {
                // Nothing keeps p from being k itself or one of its descendants, so setParent also
                // has to cope with a request that would close a loop; in a cycle the walk up the
                // parents might not end.
                const int p = rnd.range(-1, n);  // -1: to the root
                objs[k]->transform().setParent(p < 0 ? nullptr : &objs[p]->transform(),
                                               rnd.range(0, 2) == 0);
            }
        }
        // A frame only after each fortieth change lets many switches pile up between frames, so a
        // component may go on and off repeatedly before its start is due.
        if (i % 40 == 0) step();
        for (int j = 0; j < n; ++j) {
            const std::string& tag = probes[j]->tag();
            ASSERT_EQ(objs[j]->activeInHierarchy(), expectedActive(objs[j])) << tag << " @" << i;
            if (objs[j]->activeInHierarchy()) everActive[j] = true;
            const bool live = probes[j]->enabled() && objs[j]->activeInHierarchy();
            // This test never takes the journal, so the counts are totals since the probes were
            // added. A live probe is one enable ahead; a difference of 2 or -1 would mean a
            // doubled or a missing call.
            ASSERT_EQ(journal.count(tag + ".onEnable") - journal.count(tag + ".onDisable"),
                      live ? 1 : 0)
                << tag << " after change " << i;
            ASSERT_EQ(journal.count(tag + ".awake"), everActive[j] ? 1 : 0) << tag << " @" << i;
            ASSERT_LE(journal.count(tag + ".start"), 1) << tag;
        }
    }
}

TEST_F(LifecycleTest, AllStartsOfAFrameRunBeforeItsUpdates) {
    probe(make("A"), "A");
    Probe* b = probe(make("B"), "B");
    probe(make("C"), "C");
    // B has been woken and enabled by now; the take below drops those lines, so the frame shows
    // just that a disabled component gets no start.
    b->setEnabled(false);
    journal.take();
    step();
    // Each phase goes over the whole list before the next begins, so an update can count on the
    // starts of its neighbours being done.
    EXPECT_THAT(journal.take(), ElementsAre("A.start", "C.start", "A.update", "C.update",
                                            "A.lateUpdate", "C.lateUpdate"));
    b->setEnabled(true);
    step();
    EXPECT_THAT(journal.take(),
                ElementsAre("B.onEnable", "B.start", "A.update", "B.update", "C.update",
                            "A.lateUpdate", "B.lateUpdate", "C.lateUpdate"));
}

// A component added at any point of a frame is woken at once but starts and updates only from
// the next frame, its start ahead of every update of that frame.
class AddedDuringFrameTest : public EngineTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(AddedDuringFrameTest, StartsAndUpdatesFromTheNextFrame) {
    const std::string phase = GetParam();
    GameObject* target = make("T");
    // H's update and lateUpdate run in both frames; without this flag a second N would be added in
    // the next one and spoil the expected lists.
    bool added = false;
    auto addOnce = [&] {
        if (added) return;
        added = true;
        probe(target, "N");
    };
    // Render has no callback in a probe here, so that case goes through an engine hook. The other
    // names are the probe's own callback names and serve directly as keys.
    if (phase == "render")
        engine->addHook(FramePhase::Render, addOnce);
    else
        probe(make("H"), "H", {{phase, [&](Probe&) { addOnce(); }}});

    step();
    // Even when added from a start or an update, N must not join the phase that is still running,
    // nor the later phases of the same frame.
    EXPECT_THAT(journal.startingWith("N."), ElementsAre("N.awake", "N.onEnable"));
    journal.take();
    step();
    EXPECT_THAT(journal.startingWith("N."), ElementsAre("N.start", "N.update", "N.lateUpdate"));
    if (phase != "render") {
        // There is no H in the render case, so the order is compared only for the others.
        EXPECT_LT(journal.indexOf("N.start"), journal.indexOf("H.update"));
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, AddedDuringFrameTest,
                         ::testing::Values("start", "update", "lateUpdate", "render"));

TEST_F(LifecycleTest, UpdateOrderFollowsTheHierarchyAfterChanges) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    GameObject* c = make("C");
    probe(a, "A");
    probe(b, "B");
    Probe* pc = probe(c, "C");
    step();
    journal.take();

    // Index 0 puts C ahead of the other roots; the next frame has to follow that without a
    // component being added or switched.
    c->transform().setSiblingIndex(0);
    step();
    EXPECT_THAT(journal.take(), ElementsAre("C.update", "A.update", "B.update", "C.lateUpdate",
                                            "A.lateUpdate", "B.lateUpdate"));

    a->transform().setParent(&c->transform());  // C, then its child A, then B
    // Switching off and on within one frame must return C to its place, not append it behind B.
    pc->setEnabled(false);
    pc->setEnabled(true);
    journal.take();
    step();
    EXPECT_THAT(journal.take(), ElementsAre("C.update", "A.update", "B.update", "C.lateUpdate",
                                            "A.lateUpdate", "B.lateUpdate"));

    c->setActive(false);
    step();
    // Switching off C also disables its child A, the parent first, and the calls come at once,
    // before the frame that only B still takes part in.
    EXPECT_THAT(journal.take(),
                ElementsAre("C.onDisable", "A.onDisable", "B.update", "B.lateUpdate"));
    c->setActive(true);
    journal.take();
    step();
    EXPECT_THAT(journal.take(), ElementsAre("C.update", "A.update", "B.update", "C.lateUpdate",
                                            "A.lateUpdate", "B.lateUpdate"));
}

// Switching keeps the update order as it was made: an object switched on again updates in its
// place in the hierarchy, a child switched while its parent was off included, and so does one
// moved while it was off.
TEST_F(LifecycleTest, ObjectsSwitchedOnAgainUpdateInTheirPlaceInTheHierarchy) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    GameObject* b1 = make("B1", b);
    GameObject* c = make("C");
    for (auto [go, tag] : {std::pair{a, "A"}, {b, "B"}, {b1, "B1"}, {c, "C"}})
        probe(go, tag);
    step();
    journal.take();
    // Steps one frame, empties the journal and keeps the update lines. The dot in the suffix
    // matters: "A.lateUpdate" does not end in ".update".
    const auto updates = [&] {
        step();
        auto out = journal.startingWith("");
        journal.take();
        std::erase_if(out, [](const std::string& l) { return !l.ends_with(".update"); });
        return out;
    };
    b->setActive(false);
    a->setActive(false);
    EXPECT_THAT(updates(), ElementsAre("C.update"));
    // B1's own flag goes off while B hides it, so switching B on later brings back B alone, and B1
    // needs its own switch.
    b1->setActive(false);  // under a parent already off
    a->setActive(true);
    EXPECT_THAT(updates(), ElementsAre("A.update", "C.update"));
    b->setActive(true);
    EXPECT_THAT(updates(), ElementsAre("A.update", "B.update", "C.update"));
    b1->setActive(true);
    EXPECT_THAT(updates(), ElementsAre("A.update", "B.update", "B1.update", "C.update"));
    b->setActive(false);
    c->transform().setParent(&b1->transform());  // moved while it is off
    // With C gone from the roots only A and B remain, so index 1 puts A behind B. The order once B
    // is on again is therefore B, its child B1, B1's child C, then A.
    a->transform().setSiblingIndex(1);
    EXPECT_THAT(updates(), ElementsAre("A.update"));
    b->setActive(true);
    EXPECT_THAT(updates(), ElementsAre("B.update", "B1.update", "C.update", "A.update"));
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    for (auto [phase, name] : {std::pair{FramePhase::Input, "input"},
                               {FramePhase::AfterLateUpdate, "afterLateUpdate"},
                               {FramePhase::Physics, "physics"},
                               {FramePhase::Render, "render"}})
        engine->addHook(phase, [this, name = name] { journal.add(name); });
    GameObject* a = make("A");
    probe(a, "A");
    // This first frame uses up A's start, so the list below shows a frame of a component already
    // running.
    step();
    // Destroying between frames only marks the object: it still gets a full frame, and onDisable
    // and onDestroy follow after render.
    GameObject::destroy(a);
    journal.take();
    step();
    EXPECT_THAT(journal.take(), ElementsAre("input", "A.update", "A.lateUpdate", "afterLateUpdate",
                                            "physics", "render", "A.onDisable", "A.onDestroy"));
}

TEST_F(LifecycleTest, HooksAddedWhileHooksRunAreSafe) {
    int added = 0;
    engine->addHook(FramePhase::Input, [&, this] {
        // The loop below raises the counter to 64, so this test also keeps the hook from adding
        // another batch if it runs again.
        if (added) return;
        // Enough new hooks to make the list grow while this one runs.
        for (; added < 64; ++added)
            engine->addHook(FramePhase::Render, [this] { journal.add("render"); });
        // The captures are still used after the additions. If growing the list had moved or freed
        // the running hook, this line and the loop's own test would read dead memory.
        journal.add("input");
    });
    step();
    EXPECT_EQ(journal.count("input"), 1);
    // The hooks were added during Input for the later Render phase, so they already run in this
    // same frame.
    EXPECT_EQ(journal.count("render"), 64);
}

TEST_F(LifecycleTest, BuilderObjectsWakeDepthFirstOnceTheBuilderHasFinished) {
    scenes().registerScene(1, "Level", [&](engine::Scene& s) {
        GameObject* r1 = GameObject::create("R1", s);
        probe(r1, "R1");
        GameObject* c1 = make("C1", r1);
        probe(c1, "C1");
        probe(make("R2"), "R2");      // no parent: a root of the scene being built
        probe(make("G1", c1), "G1");  // made after R2, woken before it: depth first
        probe(make("C2", r1), "C2");
        GameObject* off = make("Off");
        off->setActive(false);
        probe(off, "Off");
        GameObject* kept = make("Kept");
        probe(kept, "Kept");
        kept->dontDestroyOnLoad();
        probe(GameObject::create("Shared", scenes().persistentScene()), "Shared");
        // This line comes first in the journal, which shows that no object wakes while the builder
        // is still adding others. An awake can thus rely on the whole scene being there.
        journal.add("builder.end");
    });
    scenes().loadSceneNow(1);
    // The roots of the loaded scene are woken with their subtrees first; Kept and Shared, which
    // live in the persistent scene, come last.
    EXPECT_THAT(journal.take(), ElementsAre("builder.end", "R1.awake", "R1.onEnable", "C1.awake",
                                            "C1.onEnable", "G1.awake", "G1.onEnable", "C2.awake",
                                            "C2.onEnable", "R2.awake", "R2.onEnable", "Kept.awake",
                                            "Kept.onEnable", "Shared.awake", "Shared.onEnable"));
    step();
    EXPECT_THAT(journal.startingWith("Off."), IsEmpty());
    EXPECT_EQ(journal.count("Kept.start"), 1);
    // The search by name finds inactive objects too. Off has had no awake so far, so its first
    // activation brings both calls.
    scenes().activeScene()->findByName("Off")->setActive(true);
    EXPECT_THAT(journal.startingWith("Off."), ElementsAre("Off.awake", "Off.onEnable"));
}

// A manager found by a search before the engine woke it is returned as it is, and still gets
// its awake exactly once afterwards.
TEST_F(LifecycleTest, ComponentFoundBeforeItsAwakeWakesExactlyOnce) {
    // A type of its own, so the search by type cannot return the plain probe on User.
    struct Manager : Probe {
        using Probe::Probe;
    };
    Manager* foundInBuilder = nullptr;
    Manager* foundInAwake = nullptr;
    // Starts as true so that the false expected below can only come from User's awake having run.
    bool awokenWhenFound = true;
    scenes().registerScene(1, "Level", [&](engine::Scene& s) {
        // User is created before Mgr and so wakes first: at the time of its search Mgr exists with
        // its component but has not been woken.
        probe(GameObject::create("User", s), "User",
              {{"awake", [&](Probe&) {
                    foundInAwake = scenes().findObjectOfType<Manager>();
                    awokenWhenFound = foundInAwake && foundInAwake->awoken();
                }}});
        GameObject::create("Mgr", s)->addComponent<Manager>(journal, "Mgr");
        foundInBuilder = scenes().findObjectOfType<Manager>();
    });
    scenes().loadSceneNow(1);
    ASSERT_NE(foundInBuilder, nullptr);
    EXPECT_EQ(foundInAwake, foundInBuilder);
    EXPECT_FALSE(awokenWhenFound);
    step(3);
    EXPECT_EQ(journal.count("Mgr.awake"), 1);
    EXPECT_EQ(journal.count("Mgr.start"), 1);
}

TEST_F(LifecycleTest, TemplateCopyWakesDepthFirstAfterItsBuildWithTheTemplatesActiveState) {
    // A prefab is a name, an active flag and a function that fills the root of each copy. Yolk
    // gets its probe before Shell does, yet Shell wakes first, so the order follows the tree and
    // not the order of adding.
    engine::Prefab egg{"Egg", true, [this](GameObject& root) {
                           probe(&root, "Root");
                           GameObject* shell = make("Shell", &root);
                           probe(make("Yolk", shell), "Yolk");
                           probe(shell, "Shell");
                           journal.add("build.end");
                       }};
    GameObject* copy = engine::instantiate(egg);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->name(), "Egg");
    EXPECT_THAT(journal.take(),
                ElementsAre("build.end", "Root.awake", "Root.onEnable", "Shell.awake",
                            "Shell.onEnable", "Yolk.awake", "Yolk.onEnable"));

    // The copied prefab differs only in its flag. The build function still runs in full, but
    // nothing wakes until the copy is switched on.
    engine::Prefab hidden = egg;
    hidden.active = false;
    GameObject* second = engine::instantiate(hidden, &copy->transform());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform().parent(), &copy->transform());
    EXPECT_THAT(journal.take(), ElementsAre("build.end"));
    second->setActive(true);
    EXPECT_EQ(journal.count("Yolk.awake"), 1);
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentThatRegisteredTheOperation) {
    GameObject* go = make("A");
    Probe* first = probe(go, "A1");
    Probe* second = probe(go, "A2");
    probe(go, "A3");
    first->registerOperation("lay", [&] { journal.add("A1.lay"); });
    second->registerOperation("lay", [&] {
        journal.add("A2.lay");
        // The handler replaces itself while it is running. The call under way finishes as the old
        // one, and the next message reaches the new one, hence "A2.lay" and then "A2.lay-again".
        second->registerOperation("lay", [&] { journal.add("A2.lay-again"); });
    });
    journal.take();
    EXPECT_TRUE(go->sendMessage("lay"));
    EXPECT_TRUE(go->sendMessage("lay"));
    // The result tells whether some component took the message; nobody registered this one.
    EXPECT_FALSE(go->sendMessage("hatch"));
    EXPECT_THAT(journal.take(), ElementsAre("A1.lay", "A2.lay", "A1.lay", "A2.lay-again"));
}

// ---- deferred destruction ----

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenToo) {
    GameObject* a = make("A");
    GameObject* child = make("Child", a);
    probe(a, "A");
    Probe* pc = probe(child, "Child");
    Ref<GameObject> ra = a, rc = child;
    Ref<Probe> rpc = pc;
    // The request comes from the middle of a frame, during another object's update. The object and
    // its child have to last until that frame's end.
    probe(make("K"), "K", {{"update", [&](Probe&) { GameObject::destroy(a); }}});
    // Render comes after the update that asked for the destruction, so this hook sees the state
    // between request and removal: the handles still give objects, but both are marked, the child
    // through its parent.
    engine->addHook(FramePhase::Render, [&] {
        journal.add(std::string("render.") + (ra && rc && rpc ? "alive" : "gone"));
        EXPECT_TRUE(a->destroying());
        EXPECT_TRUE(child->destroying());
    });
    step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rpc);
    EXPECT_EQ(journal.count("render.alive"), 1);
    const int render = journal.indexOf("render.alive");
    EXPECT_LT(render, journal.indexOf("A.onDisable"));
    EXPECT_LT(journal.indexOf("A.onDisable"), journal.indexOf("A.onDestroy"));
    EXPECT_LT(render, journal.indexOf("Child.onDisable"));
    EXPECT_LT(journal.indexOf("Child.onDisable"), journal.indexOf("Child.onDestroy"));
    EXPECT_EQ(scenes().activeScene()->findByName("Child"), nullptr);
    // K is the one object left in the scene.
    EXPECT_EQ(scenes().activeScene()->objectCount(), 1u);
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyIfAwakeRan) {
    GameObject* never = make("Never");
    // Switched off before the probe is added, so the component never wakes. Its object must still
    // be freed, just without an onDestroy.
    never->setActive(false);
    probe(never, "Never");
    GameObject* disabled = make("Disabled");
    // Disabling comes after awake and onEnable have run, and brings its onDisable at once. At
    // destruction only onDestroy is left, with no second onDisable.
    probe(disabled, "Disabled")->setEnabled(false);
    journal.take();
    Ref<GameObject> r = never;
    GameObject::destroy(never);
    GameObject::destroy(disabled);
    step();
    EXPECT_FALSE(r);
    EXPECT_THAT(journal.take(), ElementsAre("Disabled.onDestroy"));
}

TEST_F(LifecycleTest, ObjectMadeAndDestroyedInTheSameFrameNeverStarts) {
    Ref<GameObject> made;
    probe(make("Spawner"), "S", {{"update", [&](Probe&) {
                                      if (made) return;
                                      made = make("Egg");
                                      probe(made.get(), "Egg");
                                      // The probe has already had awake and onEnable, so the end
                                      // of the frame owes it the matching onDisable and onDestroy;
                                      // its start would have been due a frame later.
                                      GameObject::destroy(made.get());
                                  }}});
    step();
    EXPECT_FALSE(made);
    EXPECT_THAT(journal.startingWith("Egg."),
                ElementsAre("Egg.awake", "Egg.onEnable", "Egg.onDisable", "Egg.onDestroy"));
}

TEST_F(LifecycleTest, DestroyFromOnDestroyAndRepeatedDestroysEachRunOnce) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    GameObject* child = make("AChild", a);
    probe(b, "B");
    probe(child, "AChild");
    // These requests arrive while objects are being destroyed: A is already going, the child goes
    // with it, and B is new.
    probe(a, "A", {{"onDestroy", [&](Probe&) {
                        GameObject::destroy(a);
                        GameObject::destroy(child);
                        GameObject::destroy(b);
                    }}});
    Ref<GameObject> ra = a, rb = b;
    GameObject::destroy(a);
    // A repeated request must not queue the object twice, or it would be torn down a second time
    // after being freed.
    GameObject::destroy(a);
    step();
    EXPECT_FALSE(ra);
    // B was named only during the teardown, yet it is gone after the same step, so requests made
    // by callbacks are worked off before the frame ends.
    EXPECT_FALSE(rb);
    EXPECT_EQ(journal.count("A.onDestroy"), 1);
    EXPECT_EQ(journal.count("AChild.onDestroy"), 1);
    EXPECT_EQ(journal.count("B.onDestroy"), 1);
    GameObject::destroy(ra.get());  // already gone: the handle gives null
    step();
    EXPECT_EQ(journal.count("A.onDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyOfParentAndChildInEitherOrder) {
    // Both objects are requested, and the child is also reached through its parent. Whichever
    // comes first, it has to be freed once.
    for (bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        GameObject* p = make("P");
        GameObject* c = make("C", p);
        probe(p, "P");
        probe(c, "C");
        Ref<GameObject> rc = c;
        GameObject::destroy(childFirst ? c : p);
        GameObject::destroy(childFirst ? p : c);
        step();
        EXPECT_FALSE(rc);
        EXPECT_EQ(journal.count("P.onDestroy"), 1);
        EXPECT_EQ(journal.count("C.onDestroy"), 1);
        // The second round uses the same tags, so the journal is emptied to let its counts start
        // from zero.
        journal.take();
    }
}

// Callbacks of a dying object that add components or children to it do not leave anything
// behind: nothing new wakes on the dying object, and new children go with it.
TEST_F(LifecycleTest, WorkDoneOnADyingObjectByItsCallbacksGoesWithIt) {
    GameObject* a = make("A");
    Ref<GameObject> orphan;
    auto life = std::make_shared<int>(0);
    // Starts at 1 so that the 0 expected below has to come from startRoutine refusing the routine.
    engine::RoutineId late = 1;
    probe(a, "A",
          {{"onDisable",
            [&](Probe& p) {
                // Many additions from a callback make the object's component list grow while the
                // object is being taken apart; none of them may wake.
                for (int i = 0; i < 16; ++i)
                    probe(a, "Late");
                late = p.startRoutine(waitForever(life));
            }},
           {"onDestroy", [&](Probe&) {
                orphan = make("Orphan", a);
                probe(orphan.get(), "Orphan");
                // Switching the dying object off and on would normally enable its components
                // again; the single A.onEnable counted below shows that it does not.
                a->setActive(false);
                a->setActive(true);
            }}});
    Ref<GameObject> ra = a;
    GameObject::destroy(a);
    step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(orphan);
    EXPECT_EQ(journal.count("A.onEnable"), 1);
    EXPECT_EQ(journal.count("A.onDisable"), 1);
    EXPECT_EQ(journal.count("Late.awake"), 0);
    EXPECT_EQ(late, 0u);
    // Only the test's own pointer is left, so the refused coroutine was destroyed along with its
    // copy of the token.
    EXPECT_EQ(life.use_count(), 1);
    // Whether Orphan wakes at all is left open. What must hold is the pairing: each onEnable has
    // its onDisable, and each awake its onDestroy.
    EXPECT_EQ(journal.count("Orphan.onEnable"), journal.count("Orphan.onDisable"));
    EXPECT_EQ(journal.count("Orphan.awake"), journal.count("Orphan.onDestroy"));
    EXPECT_EQ(scenes().activeScene()->objectCount(), 0u);
}

TEST_F(LifecycleTest, ChildMovedAwayFromADestroyedParentBeforeTheFrameEndsSurvives) {
    GameObject* p = make("P");
    GameObject* c = make("C", p);
    probe(c, "C");
    Ref<GameObject> rc = c;
    GameObject::destroy(p);
    EXPECT_TRUE(c->destroying());
    // The child was marked only through its parent, so leaving the parent before the frame ends
    // takes the mark away.
    c->transform().setParent(nullptr);
    EXPECT_FALSE(c->destroying());
    step();
    ASSERT_TRUE(rc);
    EXPECT_EQ(journal.count("C.onDestroy"), 0);
    // Having escaped once does not protect the child: a request of its own still destroys it.
    GameObject::destroy(c);
    step();
    EXPECT_FALSE(rc);
}

// ---- app notices ----

TEST_F(LifecycleTest, FocusAndQuitReachOnlyActiveEnabledComponentsThenQuitTearsDown) {
    probe(make("On"), "On");
    probe(make("Off"), "Off")->setEnabled(false);
    GameObject* hidden = make("Hidden");
    // Inside wakes before its parent is hidden. It therefore gets no focus or quit notice later,
    // but it is still owed an onDestroy.
    probe(make("Inside", hidden), "Inside");
    hidden->setActive(false);
    GameObject* kept = make("Kept");
    probe(kept, "Kept");
    kept->dontDestroyOnLoad();
    step();
    journal.take();

    // The notices go out inside the call, without a frame, first to the active scene and then to
    // the persistent one.
    engine->setFocus(false);
    engine->setFocus(true);
    EXPECT_THAT(journal.take(),
                ElementsAre("On.unfocus", "Kept.unfocus", "On.focus", "Kept.focus"));

    Ref<GameObject> rk = kept;
    // Asked outside a frame, quitting tears everything down before the call returns, which is why
    // the handle is checked without a step.
    engine->quit();
    EXPECT_TRUE(engine->quitting());
    EXPECT_FALSE(rk);
    EXPECT_EQ(journal.count("On.quit"), 1);
    EXPECT_EQ(journal.count("Kept.quit"), 1);
    EXPECT_EQ(journal.count("Off.quit"), 0);
    EXPECT_EQ(journal.count("Inside.quit"), 0);
    // Kept is the last to be told and On was made first, so this order shows that the quit notices
    // are all out before the destruction begins.
    EXPECT_LT(journal.indexOf("Kept.quit"), journal.indexOf("On.onDestroy"));
    for (const char* tag : {"On", "Off", "Inside", "Kept"})  // every one of them woke
        EXPECT_EQ(journal.count(std::string(tag) + ".onDestroy"), 1) << tag;
    EXPECT_EQ(scenes().activeScene()->objectCount(), 0u);
    EXPECT_EQ(scenes().persistentScene().objectCount(), 0u);
    // A second quit must do nothing: the count below stays at 1.
    engine->quit();
    EXPECT_EQ(journal.count("On.quit"), 1);
}

TEST_F(LifecycleTest, QuitAskedDuringAFrameFinishesTheFrameFirst) {
    // Inside a frame the request is only noted. After still gets its update and lateUpdate, then
    // come the quit notices and the teardown, all within the same step.
    probe(make("Q"), "Q", {{"update", [this](Probe&) { engine->quit(); }}});
    Probe* after = probe(make("After"), "After");
    Ref<Probe> rAfter = after;
    step();
    EXPECT_TRUE(engine->quitting());
    EXPECT_FALSE(rAfter);
    EXPECT_EQ(journal.count("After.update"), 1);
    EXPECT_EQ(journal.count("After.quit"), 1);
    EXPECT_LT(journal.indexOf("After.lateUpdate"), journal.indexOf("Q.quit"));
    EXPECT_EQ(journal.count("Q.onDestroy"), 1);
    step();  // nothing left to run
    EXPECT_EQ(journal.count("Q.update"), 1);
}

TEST_F(LifecycleTest, SceneLoadedFromAFocusNoticeIsSafeForTheComponentsAfterIt) {
    scenes().registerScene(1, "Other",
                           [&](engine::Scene& s) { probe(GameObject::create("N", s), "N"); });
    // Loading at once destroys the old scene while the notice is still being handed round. B, next
    // in line, is gone by then and must be skipped, not called.
    probe(make("A"), "A", {{"unfocus", [this](Probe&) { scenes().loadSceneNow(1); }}});
    probe(make("B"), "B");
    engine->setFocus(false);
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
    EXPECT_EQ(journal.count("B.unfocus"), 0);
    EXPECT_EQ(journal.count("B.onDestroy"), 1);
    EXPECT_EQ(journal.count("N.awake"), 1);
}

TEST_F(LifecycleTest, EngineTeardownDestroysEverySceneAndRoutine) {
    auto life = std::make_shared<int>(0);
    Probe* a = probe(make("A"), "A");
    GameObject* kept = make("Kept");
    Probe* k = probe(kept, "Kept");
    kept->dontDestroyOnLoad();
    a->startRoutine(waitForever(life));
    k->startRoutine(waitForever(life));
    step();
    // Three owners: the test's pointer and the copies held by the two waiting coroutine frames.
    EXPECT_EQ(life.use_count(), 3);
    // Destroying the engine still runs onDisable and onDestroy. They write to the journal, which
    // belongs to the fixture and outlives the engine.
    engine.reset();
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_EQ(journal.count("A.onDestroy"), 1);
    EXPECT_EQ(journal.count("Kept.onDestroy"), 1);
    EXPECT_LT(journal.indexOf("A.onDisable"), journal.indexOf("A.onDestroy"));
}

namespace framework {
// Components with only part of the frame's work, as most are.
struct LateOnly : engine::Component {
    // Set only after addComponent has returned. That is early enough because these types override
    // no awake or onEnable, and the callbacks that use the pointer run later, in a frame or a
    // focus notice.
    Journal* j = nullptr;
    void lateUpdate() override { j->add("late.lateUpdate"); }
};
struct StartOnly : engine::Component {
    Journal* j = nullptr;
    void start() override { j->add("start.start"); }
};
struct Updating : engine::Component {
    Journal* j = nullptr;
    void update() override { j->add(name() + ".update"); }
    // Virtual so that the inherited update reports the real type: "derived.update" shows that a
    // component gets its update even when only a base class defines it.
    virtual std::string name() const { return "base"; }
};
// Its update is its base's.
struct Derived : Updating {
    std::string name() const override { return "derived"; }
};
// No frame work, only a notice (a picture that blinks on and off).
struct FocusOnly : engine::Component {
    Journal* j = nullptr;
    void onApplicationFocus(bool) override { j->add("blink.focus"); }
};
}  // namespace framework

TEST_F(LifecycleTest, ComponentsWithPartOfTheFramesWorkGetThatPartAndKeepItThroughSwitches) {
    GameObject* go = make("A");
    auto* late = go->addComponent<framework::LateOnly>();
    auto* start = go->addComponent<framework::StartOnly>();
    auto* derived = go->addComponent<framework::Derived>();
    go->addComponent<engine::Component>();  // nothing to do at all
    late->j = start->j = derived->j = &journal;
    // Switched off before the first frame, so its start stays due and is not lost.
    start->setEnabled(false);
    step();
    EXPECT_THAT(journal.take(), ElementsAre("derived.update", "late.lateUpdate"));
    // Switched on later, it starts then; switched off, it is left out from that frame on.
    start->setEnabled(true);
    // Its place in the updates must go from the next frame on, while the start that was held back
    // for the other component is now made up.
    derived->setEnabled(false);
    step();
    EXPECT_THAT(journal.take(), ElementsAre("start.start", "late.lateUpdate"));
    derived->setEnabled(true);
    late->setEnabled(false);
    step();
    // The earlier start is not repeated, and the derived component is back after one frame away.
    EXPECT_THAT(journal.take(), ElementsAre("derived.update"));
}

// Switching an object with no frame work keeps the frame's lists; notices still see the switch.
// Switching one with frame work below it changes them.
TEST_F(LifecycleTest, ObjectsSwitchedOnAndOffGetTheirFramesAndNoticesWhateverTheirWork) {
    GameObject* blink = make("Blink");
    blink->addComponent<framework::FocusOnly>()->j = &journal;
    GameObject* parent = make("Parent");
    // Parent carries no component itself; the frame work sits one level down, so switching Parent
    // has to take the subtree into account.
    auto* below = make("Below", parent)->addComponent<framework::Updating>();
    below->j = &journal;
    step();
    journal.take();
    // The second round starts from a state that has already been switched off and on, which
    // catches lists that were restored only in part.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        blink->setActive(false);
        parent->setActive(false);
        step();
        // The notice goes out even though the focus was already true in earlier calls; the empty
        // journal is therefore due to both objects being off.
        engine->setFocus(true);
        EXPECT_THAT(journal.take(), IsEmpty());
        blink->setActive(true);
        step();
        engine->setFocus(true);
        EXPECT_THAT(journal.take(), ElementsAre("blink.focus"));
        parent->setActive(true);
        step();
        // Only the update shows up, since no focus notice was sent after the last take.
        EXPECT_THAT(journal.take(), ElementsAre("base.update"));
    }
}

}  // namespace
}  // namespace enginetest
