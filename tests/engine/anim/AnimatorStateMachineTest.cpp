// Transitions, conditions, triggers, exit times, any-state transitions and what survives
// switching the animator or its object off. Clip lengths and frame steps are binary fractions,
// so every normalised time below is exact.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::GameObject;

// Idle (1 s loop) --Tap--> Jump (0.5 s, once) --end--> Idle; Dance reached only by play().
constexpr const char* kChicken = R"json({
  "parameters": [
    {"name": "Tap", "type": "trigger"},
    {"name": "Happy", "type": "bool"},
    {"name": "Pace", "type": "float", "default": 1}
  ],
  "defaultState": "Idle",
  "clips": {
    "idle": {"length": 1, "loop": true},
    "jump": {"length": 0.5}
  },
  "states": [
    {"name": "Dance", "clip": "idle", "speed": 2, "speedParameter": "Pace"},
    {"name": "Idle", "clip": "idle"},
    {"name": "Jump", "clip": "jump"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Tap", "mode": "trigger"}]},
    {"from": "Jump", "to": "Idle", "hasExitTime": true}
  ]
})json";

// Gives each test a fresh hen whose animator runs `kChicken`. One frame is 0.125 s, so it moves
// the one-second idle clip by 0.125 and the half-second jump clip by 0.25 in normalised time.
class AnimatorStateMachineTest : public AnimTest {
  protected:
    // Must stay declared before `anim`: members are initialised in declaration order, and the
    // animator is added to this object.
    GameObject* hen = make("Hen");
    Animator* anim = animate(hen, kChicken);
};

// Dance is listed first in the JSON, so being in Idle shows that `defaultState` decides and not
// the order of the states.
TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStateAtItsStart) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // The first frame shows the state at its start and does not advance it. Many tests here run
    // one such frame first so that the later counts come out even.
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
    // Two steps of 0.125 s on a one-second clip give 0.25.
    frames(2);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.25);
}

// Covers both sides of a trigger's life: it is cleared in the frame a transition takes it, and it
// stays set while the current state has no use for it.
TEST_F(AnimatorStateMachineTest, TriggerIsConsumedOnlyByTheTransitionThatUsesIt) {
    frames(1);
    anim->setTrigger("Tap");
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    EXPECT_FALSE(anim->isTriggerSet("Tap"));

    // Nothing leaving Jump uses Tap, so it waits, set, until Idle takes it.
    anim->setTrigger("Tap");
    // Four steps of 0.125 s are the whole 0.5 s of Jump, so the fourth frame takes the exit to
    // Idle. A frame takes one transition here, which is why Tap is still set afterwards and is
    // used up only by the next frame.
    frames(4);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(anim->isTriggerSet("Tap"));
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    EXPECT_FALSE(anim->isTriggerSet("Tap"));
}

// Jump is entered by `play` so that Tap is not consumed on the way in.
TEST_F(AnimatorStateMachineTest, ResetTriggerCancelsAPendingOne) {
    frames(1);
    anim->play("Jump");
    frames(1);
    anim->setTrigger("Tap");
    anim->resetTrigger("Tap");
    // Four frames finish Jump and four more run in Idle. Had Tap stayed set, the fifth would have
    // entered Jump again and the eighth would still be in it, at 0.75.
    frames(8);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorStateMachineTest, HasExitTimeWaitsForTheClipsEnd) {
    frames(1);
    anim->setTrigger("Tap");
    frames(1);  // Jump entered at 0
    // Three steps are 0.375 s of a 0.5 s clip, so 0.75.
    frames(3);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.75);
    frames(1);  // reaches 0.5 s: its end
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
}

// `play` changes the state at once, before any frame runs, and the next frame shows the requested
// time without advancing it.
TEST_F(AnimatorStateMachineTest, PlayJumpsToAStateAtANormalisedTime) {
    frames(1);
    anim->play("Jump", 0.5f);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.5);
    // Starting at 0.5, two steps of 0.25 each reach 1.0, where the exit transition fires.
    frames(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");  // the rest of Jump, then its exit

    // An unknown name leaves the current state alone and is only logged.
    anim->play("Nap");
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(logLinesWith("no state 'Nap'"), 1);
}

// The factors multiply: each frame adds 0.125 s times 2 (Dance), times Pace, times the animator's
// own speed, to a one-second clip.
TEST_F(AnimatorStateMachineTest, SpeedIsStateSpeedTimesParameterTimesAnimatorSpeed) {
    anim->play("Dance");  // speed 2 times Pace
    frames(1);
    // Pace is at its default of 1, so the step is 0.125 * 2 = 0.25. The frame before it only
    // showed the start.
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.25);
    // The new value counts from the next frame: 0.125 * 2 * 0.5 = 0.125, and 0.25 becomes 0.375.
    anim->setFloat("Pace", 0.5f);
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.375);
    // 0.125 * 2 * 0.5 * 4 = 0.5, and 0.375 becomes 0.875, still short of the loop point.
    anim->setSpeed(4);
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.875);
    anim->setFloat("Pace", -1);  // no reverse play: it stands
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.875);
}

// Two ways of switching off with different results: a disabled component keeps its state and time,
// while an inactive object sends the state machine back to its default state but leaves the
// parameter values in place.
TEST_F(AnimatorStateMachineTest, DisablingFreezesWhileDeactivatingStartsOverKeepingParameters) {
    frames(1);
    anim->setTrigger("Tap");
    anim->setBool("Happy", true);
    anim->setFloat("Pace", 3);
    // The first of these frames takes Tap and enters Jump at 0, the second adds 0.25.
    frames(2);  // Jump, a quarter through
    anim->setEnabled(false);
    // Frames that pass while the component is disabled must not count. If they did, Jump would
    // have reached its end and the state would be Idle.
    frames(3);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.25);

    // No frame runs between the two calls or before the check, so the reset has to happen on the
    // switch itself and not in the frame loop.
    hen->setActive(false);
    hen->setActive(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    frames(1);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
    // Happy and Pace were set before the reset and differ from their starting values, so a reset
    // that also cleared parameters would be seen.
    EXPECT_TRUE(anim->getBool("Happy"));
    EXPECT_FLOAT_EQ(anim->getFloat("Pace"), 3);
}

// The component is already disabled when its object goes inactive, so the animator has to notice
// the deactivation without being enabled. Otherwise it would resume Jump where it was frozen.
TEST_F(AnimatorStateMachineTest, DeactivationWhileDisabledStillStartsOver) {
    frames(1);
    anim->play("Jump");
    frames(2);
    anim->setEnabled(false);
    hen->setActive(false);
    frames(1);
    hen->setActive(true);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

// A reactivation normally starts over in Idle. A `play` made while the object is inactive takes
// precedence, so the request must survive both the idle frame and the restart.
TEST_F(AnimatorStateMachineTest, PlayWhileInactiveIsKeptForTheReactivation) {
    frames(1);
    hen->setActive(false);
    frames(1);
    anim->play("Jump");
    frames(1);
    hen->setActive(true);
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "Jump");
}

// Two animators run the same controller side by side, so only the update mode can explain a
// difference between them.
TEST_F(AnimatorStateMachineTest, UnscaledModeRunsWhileTimeIsStopped) {
    Animator* menu = animate(make("Menu"), kChicken);
    menu->setUpdateMode(Animator::UpdateMode::Unscaled);
    // Gets both past their first frame while time still runs normally, so the two frames below are
    // pure steps.
    frames(1);
    engine->time().timeScale = 0;
    // The scaled animator gets steps of zero. The unscaled one still gets 0.125 s twice, which
    // makes 0.25.
    frames(2);
    EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
    EXPECT_DOUBLE_EQ(menu->normalizedTime(), 0.25);
}

// A name counts as wrong both when it is unknown and when it exists with another type. Setting Tap
// as a bool must not fire the trigger by accident.
TEST_F(AnimatorStateMachineTest, WrongParameterNamesWarnOnceAndReadZero) {
    anim->setBool("Tap", true);  // a trigger, not a bool
    anim->setBool("Tap", true);
    anim->setInteger("Level", 3);
    // `Level` is used twice, by the setter and by this getter, yet one warning is expected below.
    EXPECT_EQ(anim->getInteger("Level"), 0);
    EXPECT_FALSE(anim->isTriggerSet("Tap"));
    EXPECT_EQ(logLinesWith("no bool parameter 'Tap'"), 1);
    EXPECT_EQ(logLinesWith("no int parameter 'Level'"), 1);
}

TEST_F(AnimatorStateMachineTest, DestroyedAnimatorsLeaveTheFrameLoop) {
    // Before `->`, `engine` is a variable; before `::` the lookup ignores variables, so the same
    // word still names the namespace.
    auto& system = engine->service<engine::AnimatorSystem>();
    animate(make("Other"), kChicken);
    frames(1);
    // The fixture's own animator and the one on Other.
    EXPECT_EQ(system.count(), 2u);
    GameObject::destroy(hen);
    // The count is read two frames later, so the test does not pin the exact moment at which the
    // animator is removed.
    frames(2);
    EXPECT_EQ(system.count(), 1u);
}

// Frames with nothing to take are remembered: a parameter of any kind set after many of them
// is still seen at the next frame.
TEST_F(AnimatorStateMachineTest, AParameterSetAfterQuietFramesIsSeenAtTheNextFrame) {
    // Four separate transitions lead to the same target, so one parameter alone is enough to move.
    // Hunger starts at 1 because a default of 0 would already be less than 0.5 and would leave
    // Idle too early.
    const std::string json = R"json({
      "parameters": [
        {"name": "Tap", "type": "trigger"}, {"name": "Happy", "type": "bool"},
        {"name": "Level", "type": "int"}, {"name": "Hunger", "type": "float", "default": 1}
      ],
      "states": [{"name": "Idle"}, {"name": "Jump"}],
      "transitions": [
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Tap", "mode": "trigger"}]},
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Happy", "mode": "true"}]},
        {"from": "Idle", "to": "Jump",
         "conditions": [{"parameter": "Level", "mode": "equals", "value": 2}]},
        {"from": "Idle", "to": "Jump",
         "conditions": [{"parameter": "Hunger", "mode": "less", "value": 0.5}]}
      ]
    })json";
    // One setter for each kind of parameter. A kind whose setter failed to end the quiet period
    // would leave its animator in Idle.
    const struct {
        const char* name;
        std::function<void(Animator&)> set;
    } cases[] = {
        {"trigger", [](Animator& a) { a.setTrigger("Tap"); }},
        {"bool", [](Animator& a) { a.setBool("Happy", true); }},
        {"int", [](Animator& a) { a.setInteger("Level", 2); }},
        {"float", [](Animator& a) { a.setFloat("Hunger", 0.25f); }},
    };
    // Each round builds its own object and animator, so a value set in one case cannot help the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* a = animate(make(c.name), json);
        // Several frames with nothing to take come first, so that the change has to be noticed
        // after the quiet period has begun.
        frames(6);
        EXPECT_EQ(a->currentStateName(), "Idle");
        c.set(*a);
        frames(1);
        EXPECT_EQ(a->currentStateName(), "Jump");
    }
}

// One transition Idle -> Jump with one condition on a parameter of each kind.
struct ConditionCase {
    const char* name;
    const char* parameter;  // JSON of the parameter
    const char* condition;  // JSON of the condition
    // Applied after the first frame, so the result depends on the value at the second.
    std::function<void(Animator&)> set;
    // Whether Jump is expected one frame after `set`.
    bool moves;
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

// `AnimTest` is already the fixture, so only the parameter interface is mixed in. `TestWithParam`
// would bring a second `Test` base.
class ConditionTest : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds a controller around one parameter and one condition. There is no way back from Jump, so a
// move made too early would also show.
TEST_P(ConditionTest, TransitionFollowsItsCondition) {
    const ConditionCase& c = GetParam();
    // The two fragments are pasted inside array brackets, so each must be one complete JSON object
    // without a trailing comma.
    const std::string json = std::string(R"({"parameters": [)") + c.parameter +
                             R"(], "states": [{"name": "Idle"}, {"name": "Jump"}],
        "transitions": [{"from": "Idle", "to": "Jump", "conditions": [)" +
                             c.condition + "]}]}";
    Animator* a = animate(make("Hen"), json);
    // Cases such as IntGreaterEqual expect Idle although the default of 9 already satisfies
    // "greater than 2". They hold only because this first frame takes no transition.
    frames(1);
    c.set(*a);
    frames(1);
    EXPECT_EQ(a->currentStateName(), c.moves ? "Jump" : "Idle");
}

// The default of 9 meets neither "equals 2" nor "less than 2", so in those cases a move to Jump
// must come from the value the case sets.
const char* kInt = R"({"name": "Level", "type": "int", "default": 9})";
const char* kFloat = R"({"name": "Hunger", "type": "float", "default": 9})";
const char* kBool = R"({"name": "Happy", "type": "bool", "default": false})";
const char* kTrigger = R"({"name": "Tap", "type": "trigger"})";
// Captures `v` by value, so the returned function stays valid after this call has ended.
auto level(int v) {
    return [v](Animator& a) { a.setInteger("Level", v); };
}
auto hunger(float v) {
    return [v](Animator& a) { a.setFloat("Hunger", v); };
}
auto happy(bool v) {
    return [v](Animator& a) { a.setBool("Happy", v); };
}

// The comparisons are tested on both sides of their limit. "greater" and "less" are strict: Level
// 2 against 2 and Hunger 0.5 against 0.5 must not move. The float values are binary fractions, so
// those equal cases are exact.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"IntEquals", kInt, R"({"parameter": "Level", "mode": "equals", "value": 2})",
                      level(2), true},
        ConditionCase{"IntEqualsOther", kInt,
                      R"({"parameter": "Level", "mode": "equals", "value": 2})", level(3), false},
        ConditionCase{"IntNotEquals", kInt,
                      R"({"parameter": "Level", "mode": "notEquals", "value": 2})", level(3), true},
        ConditionCase{"IntNotEqualsSame", kInt,
                      R"({"parameter": "Level", "mode": "notEquals", "value": 2})", level(2),
                      false},
        ConditionCase{"IntGreater", kInt,
                      R"({"parameter": "Level", "mode": "greater", "value": 2})", level(3), true},
        ConditionCase{"IntGreaterEqual", kInt,
                      R"({"parameter": "Level", "mode": "greater", "value": 2})", level(2), false},
        ConditionCase{"IntLess", kInt, R"({"parameter": "Level", "mode": "less", "value": 2})",
                      level(1), true},
        ConditionCase{"IntLessEqual", kInt, R"({"parameter": "Level", "mode": "less", "value": 2})",
                      level(2), false},
        ConditionCase{"FloatGreater", kFloat,
                      R"({"parameter": "Hunger", "mode": "greater", "value": 0.5})", hunger(0.75f),
                      true},
        ConditionCase{"FloatGreaterEqual", kFloat,
                      R"({"parameter": "Hunger", "mode": "greater", "value": 0.5})", hunger(0.5f),
                      false},
        ConditionCase{"FloatLess", kFloat,
                      R"({"parameter": "Hunger", "mode": "less", "value": 0.5})", hunger(0.25f),
                      true},
        ConditionCase{"FloatLessEqual", kFloat,
                      R"({"parameter": "Hunger", "mode": "less", "value": 0.5})", hunger(0.5f),
                      false},
        ConditionCase{"BoolTrue", kBool, R"({"parameter": "Happy", "mode": "true"})", happy(true),
                      true},
        ConditionCase{"BoolTrueUnset", kBool, R"({"parameter": "Happy", "mode": "true"})",
                      happy(false), false},
        ConditionCase{"BoolFalse", kBool, R"({"parameter": "Happy", "mode": "false"})",
                      happy(false), true},
        ConditionCase{"BoolFalseSet", kBool, R"({"parameter": "Happy", "mode": "false"})",
                      happy(true), false},
        ConditionCase{"Trigger", kTrigger, R"({"parameter": "Tap", "mode": "trigger"})",
                      [](Animator& a) { a.setTrigger("Tap"); }, true},
        ConditionCase{"TriggerReset", kTrigger, R"({"parameter": "Tap", "mode": "trigger"})",
                      [](Animator& a) {
                          // Set and reset happen between two frames, so the state machine never
                          // sees the trigger.
                          a.setTrigger("Tap");
                          a.resetTrigger("Tap");
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit times on a looping state, and transitions from any state.
class AnimatorExitAndAnyStateTest : public AnimTest {};

// An exit time on a looping clip comes round once in each loop. The condition has to hold in the
// very frame that passes it; becoming true later means waiting for the next loop.
TEST_F(AnimatorExitAndAnyStateTest, LoopingStateTakesItsExitTimeOnlyInTheFramePassingIt) {
    Animator* a = animate(make("Hen"), R"json({
      "parameters": [{"name": "Happy", "type": "bool"}],
      "clips": {"idle": {"length": 1, "loop": true}},
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Dance"}],
      "transitions": [{"from": "Idle", "to": "Dance", "exitTime": 0.5,
                       "conditions": [{"parameter": "Happy", "mode": "true"}]}]
    })json");
    frames(6);  // 0.625 s: just past the exit time of the first loop
    // The exit point at 0.5 s has already gone by, so a true condition alone must not move the
    // state. The next chance is at 1.5 s.
    a->setBool("Happy", true);
    frames(6);  // up to 1.375 s
    EXPECT_EQ(a->currentStateName(), "Idle");
    frames(1);  // 1.5 s: the second loop's exit time
    EXPECT_EQ(a->currentStateName(), "Dance");
}

// Idle -> Walk is listed before any -> Pet and waits for the same trigger, so Pet winning cannot
// come from the order of the list. Only the transition to Pet may re-enter its own state; the one
// to Hit leaves that out.
constexpr const char* kAnyState = R"json({
  "parameters": [{"name": "Tap", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
  "clips": {"idle": {"length": 1, "loop": true}, "hit": {"length": 0.5}},
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "idle"},
             {"name": "Hit", "clip": "hit"}, {"name": "Pet", "clip": "hit"}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Tap", "mode": "trigger"}]},
    {"from": "any", "to": "Pet", "conditions": [{"parameter": "Tap", "mode": "trigger"}],
     "canTransitionToSelf": true},
    {"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "trigger"}]},
    {"from": "Hit", "to": "Idle", "hasExitTime": true},
    {"from": "Pet", "to": "Idle", "hasExitTime": true}
  ]
})json";

TEST_F(AnimatorExitAndAnyStateTest, AnyStateTransitionsComeFirstAndMayRestartOnlyIfAllowed) {
    Animator* a = animate(make("Hen"), kAnyState);
    frames(1);
    a->setTrigger("Tap");  // both Idle -> Walk and any -> Pet want it
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Pet");

    // Brings Pet to 0.5, so a restart at 0 differs from simply playing on to 0.75.
    frames(2);
    a->setTrigger("Tap");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Pet");
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.0);  // restarted
    EXPECT_FALSE(a->isTriggerSet("Tap"));

    // Pet has no transition of its own for this trigger, so the any-state one is what interrupts
    // it.
    a->setTrigger("Hit");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
    // Hit stands at 0.5 after these two frames. The next one reaches 0.75 and not 0, which shows
    // that it was not restarted.
    frames(2);
    a->setTrigger("Hit");  // may not restart Hit: stays set until Hit is left
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.75);
    EXPECT_TRUE(a->isTriggerSet("Hit"));
    frames(1);  // Hit ends -> Idle, and the waiting trigger takes it straight back
    EXPECT_EQ(a->currentStateName(), "Idle");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
}

}  // namespace
}  // namespace enginetest
