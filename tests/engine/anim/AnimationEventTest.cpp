// Clip events: once per pass over their time, however the frames fall, at a state's start and at
// the clip's end, again on every loop; string arguments; events that move the state machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/anim/AnimFixture.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The events are listed in reverse time order on purpose: the expected journals run start, mid,
// end, so firing has to follow time and not the order in the JSON.
std::string peckController(bool loop) {
    return std::string(R"json({
      "states": [{"name": "Peck", "clip": "peck", "loop": )json") +
           (loop ? "true" : "false") + R"json(}],
      "clips": {"peck": {"length": 1, "events": [
        {"time": 1, "function": "end"},
        {"time": 0.3, "function": "mid"},
        {"time": 0, "function": "start"}
      ]}}
    })json";
}

struct PassCase {
    const char* name;
    bool loop;
    std::vector<float> steps;  // the first frame enters the state; its time is not played
    std::vector<std::string> expected;
    // GoogleTest finds this overload when it prints a parameter, so a failure shows the case name
    // instead of the raw contents.
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class AnimationEventPassTest : public AnimTest, public ::testing::WithParamInterface<PassCase> {};

// Each entry of steps is one frame. EventLog stamps the frame number, so the comparison checks
// order, repeats and the exact frame of every event.
TEST_P(AnimationEventPassTest, EachEventFiresOncePerPassOverItsTime) {
    const PassCase& c = GetParam();
    GameObject* hen = make("Hen");
    hen->addComponent<EventLog>(journal, std::vector<std::string>{"start", "mid", "end"});
    animate(hen, peckController(c.loop));
    for (float dt : c.steps)
        step(1, dt);
    EXPECT_THAT(journal.lines, ElementsAreArray(c.expected));
}

// Clip time is the sum of the steps after the first. With 0.125 steps, frame 4 stands at 0.375,
// the first time past mid at 0.3, and frame 9 stands at exactly 1. In the last case one step of
// 2.5 finishes two passes and half of a third: mid and end, start, mid and end, start, mid.
// Reaching the end of a looping clip fires end and then the next pass's start in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Frames, AnimationEventPassTest,
    ::testing::Values(
        PassCase{
            "SmallSteps", false, std::vector<float>(12, 0.125f), {"start@1", "mid@4", "end@9"}},
        PassCase{"StepsJumpingOverEvents",
                 false,
                 {0.7f, 0.7f, 0.7f, 0.7f},
                 {"start@1", "mid@2", "end@3"}},
        PassCase{
            "OneStepOverTheWholeClip", false, {0.1f, 5.0f, 1.0f}, {"start@1", "mid@2", "end@2"}},
        PassCase{"Looping",
                 true,
                 {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                 {"start@1", "mid@2", "end@3", "start@3", "mid@4", "end@5", "start@5"}},
        PassCase{"LoopingOverSeveralPassesInOneFrame",
                 true,
                 {0.1f, 2.5f},
                 {"start@1", "mid@2", "end@2", "start@2", "mid@2", "end@2", "start@2", "mid@2"}}),
    [](const auto& info) { return std::string(info.param.name); });

class AnimationEventTest : public AnimTest {
  protected:
    GameObject* hen = make("Hen");
};

TEST_F(AnimationEventTest, StringArgumentsReachReceiversAndPlainOperationsStillFire) {
    // Cluck is registered as a plain operation, so its line carries no argument although the clip
    // gives one. EventCall without an arg reaches its handler with empty text, hence
    // "EventCall:@3".
    hen->addComponent<EventLog>(journal, std::vector<std::string>{"Cluck"},
                                std::vector<std::string>{"EventCall"});
    animate(hen, R"json({
      "states": [{"name": "Lay", "clip": "lay"}],
      "clips": {"lay": {"length": 0.5, "events": [
        {"time": 0.125, "function": "EventCall", "arg": "lay_egg"},
        {"time": 0.25, "function": "Cluck", "arg": "ignored"},
        {"time": 0.25, "function": "EventCall"},
        {"time": 0.375, "function": "Nobody"}
      ]}}
    })json");
    // Five frames bring the clip to 0.5, past the Nobody event at 0.375, which has no receiver and
    // leaves one log line instead.
    frames(5);
    EXPECT_THAT(journal.lines, ElementsAre("EventCall:lay_egg@2", "Cluck@3", "EventCall:@3"));
    EXPECT_EQ(logLinesWith("'Nobody' of clip 'lay' on 'Hen' has no receiver"), 1);
}

TEST_F(AnimationEventTest, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    // Captured by reference because the handler is registered before the animator exists; it is
    // assigned before the first frame can fire the event.
    Animator* anim = nullptr;
    auto* relay = hen->addComponent<EventLog>(journal, std::vector<std::string>{"after", "enter"});
    relay->registerOperation("leave", [&] {
        journal.add("leave");
        anim->play("Rest");
    });
    anim = animate(hen, R"json({
      "states": [{"name": "Walk", "clip": "walk"}, {"name": "Rest", "clip": "rest"}],
      "clips": {
        "walk": {"length": 1, "events": [{"time": 0.25, "function": "leave"},
                                          {"time": 0.25, "function": "after"}]},
        "rest": {"length": 1, "events": [{"time": 0, "function": "enter"}]}
      }
    })json");
    // Frame 3 stands at 0.25, where leave and after are both due. Leave plays Rest first, so after
    // is dropped although it shares that time.
    frames(3);
    EXPECT_EQ(anim->currentStateName(), "Rest");
    EXPECT_THAT(journal.lines, ElementsAre("leave", "enter@3"));  // Rest starts in the same frame
}

// A handler that swaps the controller while the event is still being sent: every receiver of
// that event still gets it, argument and all, and the new controller starts in the same frame.
TEST_F(AnimationEventTest, AnEventThatSwapsTheControllerStillReachesEveryReceiver) {
    Animator* anim = nullptr;
    // Two components receive swap: this one as a plain operation that replaces the controller, the
    // next one as a string handler. The expected order has the operation run first, so the handler
    // gets its argument after Walk's controller has been replaced.
    auto* swapper = hen->addComponent<EventLog>(journal, std::vector<std::string>{"enter"});
    swapper->registerOperation("swap", [&] {
        journal.add("swap");
        anim->setController(controller(R"json({
          "states": [{"name": "Rest", "clip": "rest"}],
          "clips": {"rest": {"length": 1, "events": [{"time": 0, "function": "enter"}]}}
        })json"));
    });
    hen->addComponent<EventLog>(journal, std::vector<std::string>{},
                                std::vector<std::string>{"swap"});
    // The test keeps no pointer of its own to this controller, so the argument text must not
    // depend on the animator still holding it.
    anim = animate(hen, R"json({
      "states": [{"name": "Walk", "clip": "walk"}],
      "clips": {"walk": {"length": 1, "events": [
        {"time": 0.25, "function": "swap", "arg": "to rest, from a clip that is gone by now"}]}}
    })json");
    frames(3);
    EXPECT_EQ(anim->currentStateName(), "Rest");
    EXPECT_THAT(journal.lines,
                ElementsAre("swap", "swap:to rest, from a clip that is gone by now@3", "enter@3"));
}

// Covers two ways of entering again: switching the object off and on, then playing the state that
// is already current. Frame 2 adds no line because it only reaches 0.125.
TEST_F(AnimationEventTest, StartEventsFireAgainWhenTheStateIsEnteredAgain) {
    hen->addComponent<EventLog>(journal, std::vector<std::string>{"start"});
    Animator* anim = animate(hen, peckController(false));
    frames(2);
    hen->setActive(false);
    hen->setActive(true);
    frames(1);
    anim->play("Peck");
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("start@1", "start@3", "start@4"));
}

// The animator is disabled before its first frame, so even the event at time 0 must stay silent.
// Twenty frames of 0.125 would otherwise carry the looping clip through more than two passes.
TEST_F(AnimationEventTest, DisabledAnimatorFiresNothing) {
    hen->addComponent<EventLog>(journal, std::vector<std::string>{"start", "mid", "end"});
    Animator* anim = animate(hen, peckController(true));
    anim->setEnabled(false);
    frames(20);
    EXPECT_THAT(journal.lines, IsEmpty());
}

}  // namespace
}  // namespace enginetest
