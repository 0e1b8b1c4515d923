// Routines: where in the frame each wait resumes, and every way a routine ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "../EngineFixture.h"
#include "engine/core/Routine.h"

namespace enginetest {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Routine;
using engine::RoutineId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each routine takes a token: the frame keeps a copy, so the token's use count shows whether the
// frame still exists.
using Life = std::shared_ptr<int>;

// Has no end of its own, so it suits tests that stop a routine from outside. The tag is taken by
// value and lives in the routine's frame across waits, while the journal is a reference and must
// outlive the routine. The number in "resume" counts this routine's own resumptions, not engine
// frames.
Routine ticker(Journal& j, std::string tag, Life) {
    j.add(tag + ".begin");
    for (int i = 1;; ++i) {
        co_await engine::nextFrame();
        j.add(tag + ".resume" + std::to_string(i));
    }
}

// Takes the wait by value so that it stays in the routine's frame while suspended. The note
// carries the frame number of the resumption, which lets a test check the exact frame: "resumed@4"
// means frame 4.
Routine waitThenNote(Journal& j, engine::detail::WaitAwaiter wait, Life) {
    co_await std::move(wait);
    j.add("resumed@" + std::to_string(engine::time().frameCount));
}

class RoutineTest : public EngineTest {
  protected:
    Life life = std::make_shared<int>(0);
    // The fixture holds one reference, so a count above one means some routine's frame still holds
    // a copy. Ask this between statements, once temporary arguments are gone.
    bool frameAlive() const { return life.use_count() > 1; }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    Probe* a = probe(make("A"), "A");
    journal.take();
    // The body runs inside startRoutine up to its first co_await, so "r.begin" is in the journal
    // before the id is returned. A zero id is what a refused start gives.
    const RoutineId id = a->startRoutine(ticker(journal, "r", life));
    EXPECT_NE(id, 0u);
    EXPECT_THAT(journal.take(), ElementsAre("r.begin"));
    EXPECT_EQ(scenes().routineCount(), 1u);
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrameBetweenUpdateAndLateUpdate) {
    probe(make("A"), "A",
          {{"start", [this](Probe& p) { p.startRoutine(ticker(journal, "r", life)); }}});
    journal.take();
    // The routine starts in this frame's start call, before the point where waiting routines
    // resume. It must still sit out the frame: no "r.resume1" may appear until the next step.
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.start", "r.begin", "A.update", "A.lateUpdate"));
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.update", "r.resume1", "A.lateUpdate"));
    step();
    EXPECT_THAT(journal.take(), ElementsAre("A.update", "r.resume2", "A.lateUpdate"));
}

struct TimedCase {
    const char* name;
    float timeScale;
    // Chooses secondsRealtime, which ignores timeScale, over seconds, which follows it.
    bool realtime;
    float wait;
    // Found by dividing the wait by the time one frame adds. At half speed a frame of 0.25 s adds
    // 0.125 s, so a wait of 1 s ends in frame 8; in real time it ends in frame 4. These steps are
    // exact in binary, so no rounding error moves the frame.
    int expectedFrame;  // -1: never within the frames run
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesInTheFrameThatReachesTheTime) {
    const TimedCase& c = GetParam();
    engine->time().timeScale = c.timeScale;
    Probe* a = probe(make("A"), "A");
    a->startRoutine(waitThenNote(
        journal, c.realtime ? engine::secondsRealtime(c.wait) : engine::seconds(c.wait), life));
    // Forty frames make 10 s of real time, well past the longest expected wait, so a paused wait
    // that wrongly ran on real time would show up.
    step(40, 0.25f);
    if (c.expectedFrame < 0) {
        EXPECT_THAT(journal.startingWith("resumed"), IsEmpty());
        // With timeScale 0 the scaled clock stands still, so the routine stays suspended and its
        // frame must be kept, not dropped.
        EXPECT_TRUE(frameAlive());
    } else {
        EXPECT_THAT(journal.startingWith("resumed"),
                    ElementsAre("resumed@" + std::to_string(c.expectedFrame)));
        EXPECT_FALSE(frameAlive());
    }
}

// Frames of 0.25 s of real time.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedCase{"Scaled", 1, false, 1, 4},
                                           TimedCase{"HalfSpeed", 0.5f, false, 1, 8},
                                           TimedCase{"Paused", 0, false, 1, -1},
                                           TimedCase{"ZeroWaitsAFrame", 1, false, 0, 1},
                                           TimedCase{"RealtimeWhilePaused", 0, true, 1, 4},
                                           TimedCase{"RealtimeAtHalfSpeed", 0.5f, true, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine endOfFrameLoop(Journal& j, int times, Life) {
    for (int i = 0; i < times; ++i) {
        co_await engine::endOfFrame();
        j.add("eof");
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheRenderHooksOfTheSameFrame) {
    engine->addHook(FramePhase::Render, [this] { journal.add("render"); });
    probe(make("A"), "A", {{"update", [this](Probe& p) {
                                // Starting in frame 1 with three rounds puts one "eof" in each of
                                // frames 1, 2 and 3. The journal is emptied after frame 1, frame 2
                                // is checked line by line, and one round is left for the last
                                // check.
                                if (engine->time().frameCount == 1)
                                    p.startRoutine(endOfFrameLoop(journal, 3, life));
                            }}});
    GameObject* doomed = make("Doomed");
    probe(doomed, "D");
    step();
    // Destruction asked for between frames waits for the end of the next one, so D still gets its
    // update and lateUpdate in the step below.
    GameObject::destroy(doomed);
    journal.take();
    step();
    // The routine runs after drawing, before the end-of-frame destruction.
    EXPECT_THAT(journal.take(), ElementsAre("A.update", "D.update", "A.lateUpdate", "D.lateUpdate",
                                            "render", "eof", "D.onDisable", "D.onDestroy"));
    // Four more frames, but the loop has one round left: the third "eof" comes in the first of
    // them, then the routine returns and its frame is freed.
    step(4);
    EXPECT_EQ(journal.count("eof"), 1);  // once a frame, never twice in one frame
    EXPECT_FALSE(frameAlive());
}

TEST_F(RoutineTest, EndOfFrameStartedInARenderHookResumesInThatFrame) {
    Probe* a = probe(make("A"), "A");
    bool started = false;
    engine->addHook(FramePhase::Render, [&] {
        if (started) return;
        started = true;
        // The routine stops at its wait straight away, so control returns here and "render" is
        // noted before "eof". If the wait did not suspend, the order would be reversed and the
        // last check would fail.
        a->startRoutine(endOfFrameLoop(journal, 1, life));
        journal.add("render");
    });
    step();
    EXPECT_THAT(journal.startingWith("eof"), ElementsAre("eof"));
    EXPECT_LT(journal.indexOf("render"), journal.indexOf("eof"));
}

TEST_F(RoutineTest, UntilChecksOncePerFrameFromTheNextFrame) {
    int checks = 0;
    bool ready = false;
    // The flag turns true in the update of frame 3. Conditions are checked after update in the
    // same frame, so the third check already sees it and the routine resumes in frame 3, not 4.
    Probe* a = probe(make("A"), "A", {{"update", [&](Probe&) {
                                           if (engine->time().frameCount == 3) ready = true;
                                       }}});
    a->startRoutine(waitThenNote(journal, engine::until([&] {
                                     ++checks;
                                     return ready;
                                 }),
                                 life));
    // Starting the routine does not test the condition, even though the body has run up to its
    // wait.
    EXPECT_EQ(checks, 0);
    step(2);
    EXPECT_EQ(checks, 2);
    step(3);
    // Three frames have passed since the count was 2, yet it rises by one: the condition is not
    // called again once it has returned true.
    EXPECT_EQ(checks, 3);
    EXPECT_THAT(journal.startingWith("resumed"), ElementsAre("resumed@3"));
}

// Every way to end a routine from outside, done in lateUpdate of the second frame (after the
// routine's own resume there). Disabling the component alone does not end it.
struct StopCase {
    const char* name;
    // Gets everything a stop might act on; each case uses the one or two arguments it needs and
    // ignores the rest.
    std::function<void(GameObject& self, GameObject& parent, Probe& owner, RoutineId id)> stop;
    // True where the action must leave the routine alone, so the test then expects it to go on
    // resuming.
    bool keepsRunning;
};

class StopRoutineTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRoutineTest, StoppedRoutineNeverResumesAndIsFreed) {
    const StopCase& c = GetParam();
    GameObject* parent = make("Parent");
    GameObject* self = make("Self", parent);
    Probe* owner = probe(self, "Owner");
    const RoutineId id = owner->startRoutine(ticker(journal, "r", life));
    step();
    // Set after frame 1, and guarded by the frame number so the action happens once. By lateUpdate
    // of frame 2 the routine has already noted "r.resume2", so the first resumption the stop can
    // prevent is "r.resume3".
    owner->on("lateUpdate", [&](Probe&) {
        if (engine->time().frameCount == 2) c.stop(*self, *parent, *owner, id);
    });
    step();
    EXPECT_EQ(journal.count("r.resume2"), 1);
    // Runs frames 3 to 5. A routine left running resumes once in each, which is why the surviving
    // case looks for "r.resume5".
    step(3);
    if (c.keepsRunning) {
        EXPECT_EQ(journal.count("r.resume5"), 1);
        EXPECT_TRUE(frameAlive());
    } else {
        EXPECT_EQ(journal.count("r.resume3"), 0);
        // Silence alone would not prove the stop: the routine's frame must be released too, and
        // the scene system must no longer count it.
        EXPECT_FALSE(frameAlive());
        EXPECT_EQ(scenes().routineCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopRoutineTest,
    ::testing::Values(
        StopCase{"DeactivateObject", [](GameObject& s, auto&, auto&, auto) { s.setActive(false); },
                 false},
        StopCase{"DeactivateParent", [](auto&, GameObject& p, auto&, auto) { p.setActive(false); },
                 false},
        StopCase{"DestroyObject",
                 [](GameObject& s, auto&, auto&, auto) { GameObject::destroy(&s); }, false},
        StopCase{"DestroyParent",
                 [](auto&, GameObject& p, auto&, auto) { GameObject::destroy(&p); }, false},
        StopCase{"StopRoutine", [](auto&, auto&, Probe& o, RoutineId id) { o.stopRoutine(id); },
                 false},
        StopCase{"StopAllRoutines", [](auto&, auto&, Probe& o, auto) { o.stopAllRoutines(); },
                 false},
        StopCase{"DisableComponent", [](auto&, auto&, Probe& o, auto) { o.setEnabled(false); },
                 true},
        StopCase{"DeactivateAndReactivate",
                 [](GameObject& s, auto&, auto&, auto) {
                     // Off and on again within one call. The routine has to end at the
                     // deactivation itself; a check of the active state at the next resumption
                     // would find the object active and carry on.
                     s.setActive(false);
                     s.setActive(true);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The id is taken by reference because the routine is created before startRoutine has returned
// one. A copy would hold 0 for good; the reference is read after the first wait, when the caller's
// variable has been assigned. That variable must outlive the wait.
Routine stopsItself(Journal& j, engine::Component& owner, const RoutineId& id, Life) {
    co_await engine::nextFrame();
    owner.stopRoutine(id);
    j.add("after-stop");  // a routine runs on to its next wait, then ends
    co_await engine::nextFrame();
    j.add("never");
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    Probe* a = probe(make("A"), "A");
    RoutineId id = 0;
    id = a->startRoutine(stopsItself(journal, *a, id, life));
    step(3);
    EXPECT_EQ(journal.count("after-stop"), 1);
    EXPECT_EQ(journal.count("never"), 0);
    EXPECT_FALSE(frameAlive());
}

// Acts on its own object from within a resumption, so the engine is running the very routine it
// has to end. The second wait is the point past which the body must not go.
Routine destroysItsObject(Journal& j, engine::Component& owner, bool deactivate, Life) {
    co_await engine::nextFrame();
    if (deactivate)
        owner.gameObject().setActive(false);
    else
        GameObject::destroy(&owner.gameObject());
    j.add("after");
    co_await engine::nextFrame();
    j.add("never");
}

TEST_F(RoutineTest, RoutineCanDestroyOrDeactivateItsOwnObject) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
        // A fresh token for each pass, so that a frame left over from the first pass cannot affect
        // the count in the second.
        life = std::make_shared<int>(0);
        GameObject* go = make("A");
        // After the destroy pass the raw pointer dangles, so the outcome is read through the
        // handle; go itself is used again just in the deactivate pass.
        engine::Ref<GameObject> ref = go;
        Probe* a = probe(go, "A");
        a->startRoutine(destroysItsObject(journal, *a, deactivate, life));
        step(3);
        EXPECT_EQ(journal.count("never"), 0);
        EXPECT_FALSE(frameAlive());
        // A deactivated object still exists and a destroyed one does not, so the handle's truth
        // equals the flag.
        EXPECT_EQ(static_cast<bool>(ref), deactivate);
        if (deactivate) {
            go->setActive(true);  // does not bring the routine back
            step(2);
            EXPECT_EQ(journal.count("never"), 0);
        }
        journal.take();
    }
}

Routine inner(Journal& j, Life) {
    j.add("inner.begin");
    co_await engine::nextFrame();
    j.add("inner.resume");
}

// The token is named here because it is passed on to the inner routine. Both frames then hold a
// copy, and the final frameAlive() check covers the two together.
Routine outer(Journal& j, engine::Component& owner, Life life) {
    j.add("outer.begin");
    owner.startRoutine(inner(j, life));
    j.add("outer.started");
    co_await engine::nextFrame();
    j.add("outer.resume");
}

TEST_F(RoutineTest, RoutineCanStartAnother) {
    Probe* a = probe(make("A"), "A");
    journal.take();
    a->startRoutine(outer(journal, *a, life));
    // The inner routine runs to its first wait inside the outer one's startRoutine call, so
    // "inner.begin" falls between the two outer notes.
    EXPECT_THAT(journal.take(), ElementsAre("outer.begin", "inner.begin", "outer.started"));
    step();
    // The inner routine reached its wait first, yet the outer one resumes first: the order follows
    // when routines were started, not when they suspended.
    EXPECT_THAT(journal.take(),
                ElementsAre("A.start", "A.update", "outer.resume", "inner.resume", "A.lateUpdate"));
    EXPECT_FALSE(frameAlive());
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithALogLine) {
    GameObject* go = make("Sleeper");
    Probe* a = probe(go, "A");
    go->setActive(false);
    journal.take();
    // The routine object already exists when the start is refused, with its copy of the token. The
    // refusal must therefore free it without entering the body, hence no "r.begin" and no living
    // frame.
    EXPECT_EQ(a->startRoutine(ticker(journal, "r", life)), 0u);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(frameAlive());
    EXPECT_EQ(scenes().routineCount(), 0u);
    EXPECT_TRUE(engine->log().contains("'Sleeper'"));
}

TEST_F(RoutineTest, StopRoutineOnlyStopsTheCallersOwnRoutines) {
    GameObject* go = make("A");
    Probe* a = probe(go, "A");
    Probe* other = probe(go, "Other");
    const RoutineId id = a->startRoutine(ticker(journal, "r", life));
    // Both components sit on the same object and the id is valid, but it belongs to a, so neither
    // call by the other component may end the routine.
    other->stopRoutine(id);
    other->stopAllRoutines();
    step();
    EXPECT_EQ(journal.count("r.resume1"), 1);
    a->stopRoutine(id);
    step();
    EXPECT_FALSE(frameAlive());
}

Routine throwsAfterAFrame(Life) {
    co_await engine::nextFrame();
    throw std::runtime_error("egg cracked");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndReachesTheCaller) {
    Probe* a = probe(make("A"), "A");
    a->startRoutine(throwsAfterAFrame(life));
    // The exception leaves through step() itself, between update and lateUpdate, so this frame is
    // cut short.
    EXPECT_THROW(step(), std::runtime_error);
    EXPECT_FALSE(frameAlive());
    EXPECT_EQ(scenes().routineCount(), 0u);
    // The engine must leave its in-frame state even when the exception unwinds it, or the next
    // step would begin as if nested in this one.
    EXPECT_FALSE(engine->inFrame());
    journal.take();
    step();
    // There is no "A.start": it ran in the interrupted frame, before the throw, and must not be
    // repeated.
    EXPECT_THAT(journal.take(), ElementsAre("A.update", "A.lateUpdate"));
}

}  // namespace
}  // namespace enginetest
