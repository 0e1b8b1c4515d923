// Reading controllers and clips: what a bad file says, the cache by path, clip files, and an
// animator whose controller could not be read.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/core/Engine.h"

namespace enginetest {
namespace {

using engine::AnimatorController;
using engine::AnimatorControllers;

// One malformed controller. `says` needs to be only a fragment of the message, so the wording
// around it may change without breaking a case, but the named place, such as `transitions[0].to`,
// is pinned where the fragment includes it.
struct BadCase {
    const char* name;
    const char* json;
    const char* says;  // part of the error
    // googletest finds this through argument-dependent lookup and prints the case's name when a
    // test fails, instead of the bytes of its pointers.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerFormatTest : public ::testing::TestWithParam<BadCase> {};

// Every case goes through the same two checks: no controller comes back, and the error text
// contains the expected fragment.
TEST_P(ControllerFormatTest, ABadControllerIsRefusedWithWhereAndWhy) {
    std::string error;
    // The text is parsed here, before `fromJson` sees it, so each case has to be well-formed JSON.
    // A syntax error would throw from `parse` and never reach the checks on the format.
    auto c =
        AnimatorController::fromJson(nlohmann::json::parse(GetParam().json), "bad", {}, &error);
    EXPECT_EQ(c, nullptr);
    // `find` returns `npos` when the fragment is absent. Streaming `error` shows the message that
    // was really given.
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The lambda at the end turns `name` into the test's suffix, so names must be unique and made of
// letters, digits or underscores. Several cases pin an index or a key path in the message: in
// MixedKeyTypes key 0 holds a number and key 1 a string, so the error has to point at
// `keys[1].value` and name key 0 as the model.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFormatTest,
    ::testing::Values(
        BadCase{"NotAnObject", "[]", "expected an object"},
        BadCase{"NoStates", R"({"states": []})", "states: expected at least one state"},
        BadCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                "state \"A\" given twice"},
        BadCase{"StateNamedAny", R"({"states": [{"name": "any"}]})", "cannot name a state"},
        BadCase{"UnknownDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})",
                "defaultState: unknown state \"B\""},
        BadCase{"UnknownTarget",
                R"({"states": [{"name": "A"}], "parameters": [{"name": "T", "type": "trigger"}],
                    "transitions": [{"from": "A", "to": "Nap",
                                     "conditions": [{"parameter": "T", "mode": "trigger"}]}]})",
                "transitions[0].to: unknown state \"Nap\""},
        BadCase{"UnknownParameter",
                R"({"states": [{"name": "A"}],
                    "transitions": [{"from": "any", "to": "A",
                                     "conditions": [{"parameter": "Tapp", "mode": "trigger"}]}]})",
                "unknown parameter \"Tapp\""},
        BadCase{"ModeDoesNotSuitParameter",
                R"({"states": [{"name": "A"}], "parameters": [{"name": "B", "type": "bool"}],
                    "transitions": [{"from": "any", "to": "A",
                                     "conditions": [{"parameter": "B", "mode": "trigger"}]}]})",
                "\"trigger\" does not suit parameter \"B\""},
        BadCase{"IntComparedWithAFraction",
                R"({"states": [{"name": "A"}], "parameters": [{"name": "L", "type": "int"}],
                    "transitions": [{"from": "any", "to": "A", "conditions":
                        [{"parameter": "L", "mode": "equals", "value": 1.5}]}]})",
                "conditions[0].value: expected a whole number"},
        BadCase{"TransitionWithNothingToWaitFor",
                R"({"states": [{"name": "A"}, {"name": "B"}],
                    "transitions": [{"from": "A", "to": "B"}]})",
                "needs a condition or an exit time"},
        BadCase{"UnknownParameterType",
                R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "string"}]})",
                "parameters[0].type"},
        BadCase{"SpeedParameterNotAFloat",
                R"({"states": [{"name": "A", "speedParameter": "L"}],
                    "parameters": [{"name": "L", "type": "int"}]})",
                "no float parameter \"L\""},
        BadCase{"MissingClip", R"({"states": [{"name": "A", "clip": "run"}]})", "no clip \"run\""},
        BadCase{"MixedKeyTypes",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
                    {"component": "Transform", "property": "localScale.x",
                     "keys": [{"time": 0, "value": 1}, {"time": 1, "value": "big"}]}]}}})",
                "clips.c: curves[0].keys[1].value: expected a float like key 0"},
        BadCase{"UnknownTransformProperty",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
                    {"component": "Transform", "property": "localScale.w",
                     "keys": [{"time": 0, "value": 1}]}]}}})",
                "Transform has no animatable property \"localScale.w\""},
        BadCase{"ActiveKeyedWithNumbers",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
                    {"component": "GameObject", "property": "active",
                     "keys": [{"time": 0, "value": 1}]}]}}})",
                "GameObject.active takes a bool"},
        BadCase{"BadInterpolation",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
                    {"component": "Transform", "property": "localRotation",
                     "interpolation": "cubic", "keys": [{"time": 0, "value": 1}]}]}}})",
                "expected \"linear\" or \"constant\""},
        BadCase{"EventAfterTheEnd",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"length": 1,
                    "events": [{"time": 2, "function": "late"}]}}})",
                "\"late\" is after the clip's end"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files under a scratch asset folder.
class ControllerFileTest : public AnimTest {
  protected:
    // The base class is built first, so `saveDir` can be used here. The folders have to exist
    // before `write` is called, because an `ofstream` creates files but not directories. The cache
    // then resolves the relative paths of these tests against `root`.
    ControllerFileTest() {
        root = saveDir / "assets";
        std::filesystem::create_directories(root / "Anim" / "Clips");
        AnimatorControllers::get().setAssetRoot(root);
    }
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the next line can load it. A failed open is not reported here and would show up as a
    // load error.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    }
    std::filesystem::path root;
};

constexpr const char* kBobClip = R"json({"length": 0.5, "loop": true, "curves": [
  {"component": "Transform", "property": "localPosition.y",
   "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]})json";

// Sharing is checked at two levels: two controllers that name the same clip file, and the same
// controller path loaded twice.
TEST_F(ControllerFileTest, ControllersAndClipFilesAreReadOnceAndShared) {
    write("Anim/Clips/bob.clip.json", kBobClip);
    write("Anim/hen.controller.json",
          R"({"states": [{"name": "Bob", "clip": "Anim/Clips/bob.clip.json"}]})");
    // Same clip path as the hen's, but this state sets its own `loop`, which must not alter the
    // shared clip.
    write("Anim/duck.controller.json",
          R"({"states": [{"name": "Swim", "clip": "Anim/Clips/bob.clip.json", "loop": false}]})");
    auto& cache = AnimatorControllers::get();
    auto hen = cache.load("Anim/hen.controller.json");
    auto duck = cache.load("Anim/duck.controller.json");
    ASSERT_TRUE(hen && duck);
    // Compares the pointers, not the contents: both states must refer to one clip object.
    EXPECT_EQ(hen->states[0].clip, duck->states[0].clip);
    // The clip's name is its file name without the folders and without `.clip.json`.
    EXPECT_EQ(hen->states[0].clip->name, "bob");
    EXPECT_TRUE(hen->states[0].loop);    // from the clip
    EXPECT_FALSE(duck->states[0].loop);  // the state says otherwise

    // With the file gone, a second load can succeed only from the cache, and it must return the
    // very same controller.
    std::filesystem::remove(root / "Anim/hen.controller.json");
    EXPECT_EQ(cache.load("Anim/hen.controller.json"), hen);

    // The component gets its controller by path, which also works from the cache now that the file
    // is deleted.
    auto* animator = make("Hen")->addComponent<engine::Animator>("Anim/hen.controller.json");
    // The first frame shows time 0 and the next two add 0.125 s each, so the clip is at 0.25 s,
    // halfway up.
    frames(3);
    EXPECT_FLOAT_EQ(animator->transform().localPosition().y, 0.5f);
}

TEST_F(ControllerFileTest, AMissingOrBrokenFileLogsOnceAndItsAnimatorsDoNothing) {
    // Cut off in the middle of the array, so the parser fails.
    write("Anim/broken.controller.json", R"({"states": [)");
    // A number past a double's range is no JSON either (the reader throws another error).
    write("Anim/huge.controller.json", R"({"states": [{"name": "A", "speed": 1e999}]})");
    // The controller itself is well formed; it fails because the clip file it names does not
    // exist.
    write("Anim/noclip.controller.json",
          R"({"states": [{"name": "A", "clip": "Anim/Clips/gone.clip.json"}]})");
    // Each path is given to two animators, so a count of one log line shows that a failed load is
    // remembered and not reported again by the second.
    for (const char* path : {"Anim/none.controller.json", "Anim/broken.controller.json",
                             "Anim/huge.controller.json", "Anim/noclip.controller.json"}) {
        SCOPED_TRACE(path);
        auto* a = make("A")->addComponent<engine::Animator>(path);
        auto* b = make("B")->addComponent<engine::Animator>(path);
        // With no controller there are no parameters or states to look up. Both calls must be
        // harmless, and the last check of the test makes sure the trigger call logs nothing about
        // a parameter.
        a->setTrigger("Tap");
        b->play("Idle");
        frames(2);
        EXPECT_EQ(a->controller(), nullptr);
        EXPECT_EQ(b->currentStateName(), "");
        // The path is part of the searched text, so lines logged for the earlier paths are not
        // counted.
        EXPECT_EQ(logLinesWith(std::string("Animator controller '") + path + "' not loaded"), 1);
    }
    EXPECT_EQ(logLinesWith("no file"), 2);  // the missing controller and the missing clip
    // One line for the truncated file and one for the number that is out of range.
    EXPECT_EQ(logLinesWith("not JSON"), 2);
    EXPECT_EQ(logLinesWith("parameter"), 0);  // no warnings from the idle animators
}

}  // namespace
}  // namespace enginetest
