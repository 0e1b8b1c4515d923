// What a clip's curves write at each frame: linear and stepped floats, colours, sprite names,
// object switching, through the built-in and the registered properties.
#include <gtest/gtest.h>

#include "engine/anim/AnimFixture.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::Color;
using engine::GameObject;

// A one-second clip, not looping, on the object itself and on Model/Body.
constexpr const char* kClip = R"json({
  "states": [{"name": "Show", "clip": "show"}],
  "clips": {"show": {"length": 1, "curves": [
    {"path": "", "component": "Transform", "property": "localPosition.y",
     "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
    {"path": "Model/Body", "component": "Transform", "property": "localScale.x",
     "interpolation": "constant",
     "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]},
    {"path": "Model/Body", "component": "Transform", "property": "localRotation",
     "keys": [{"time": 0.25, "value": 0, "interpolation": "constant"},
              {"time": 0.5, "value": 90}, {"time": 0.75, "value": 0}]},
    {"path": "Model/Body", "component": "TestPaint", "property": "tint",
     "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": {"g": 0, "b": 0, "a": 0}}]},
    {"path": "Model/Body", "component": "TestPaint", "property": "sprite",
     "keys": [{"time": 0, "value": "egg_a"}, {"time": 0.25, "value": "egg_b"},
              {"time": 0.75, "value": "egg_c"}]},
    {"path": "Model/Body", "component": "TestPaint", "property": "lit",
     "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
    {"path": "Model/Shadow", "component": "GameObject", "property": "active",
     "keys": [{"time": 0, "value": true}, {"time": 0.375, "value": false}]}
  ]}}
})json";

// Builds the tree the clips address by path from Hen: Model/Body with a Paint, and Model/Shadow.
// The initialisers run in declaration order and each uses an earlier member as its parent, so the
// order must stay.
class AnimationCurveTest : public AnimTest {
  protected:
    GameObject* hen = make("Hen");
    GameObject* model = make("Model", hen);
    GameObject* body = make("Body", model);
    GameObject* shadow = make("Shadow", model);
    Paint* paint = body->addComponent<Paint>();
};

// The values expected once the clip has reached `time`. The keys of kClip determine each row, so
// the two have to change together.
struct Sample {
    float time;
    float y;         // linear 0 -> 2
    float scaleX;    // step 1 -> 2 at 0.5
    float rotation;  // held at 0 until 0.5, then linear back down by 0.75
    float green;     // linear 1 -> 0
    const char* sprite;
    bool lit;
    bool shadowOn;
};

TEST_F(AnimationCurveTest, CurvesAreSampledAtEachFramesTime) {
    animate(hen, kClip);
    // Between keys the linear curves interpolate and the others hold the last key. At 0.625 the
    // rotation is halfway from 90 at 0.5 to 0 at 0.75, so 45; y is 2 * 0.625 = 1.25, and the
    // sprite is still "egg_b" from 0.25. Before its first key at 0.25 the rotation already shows
    // that key's value, 0.
    const Sample samples[] = {
        {0.0f, 0.0f, 1, 0, 1.0f, "egg_a", false, true},
        {0.125f, 0.25f, 1, 0, 0.875f, "egg_a", false, true},
        {0.25f, 0.5f, 1, 0, 0.75f, "egg_b", false, true},
        {0.375f, 0.75f, 1, 0, 0.625f, "egg_b", false, false},
        {0.5f, 1.0f, 2, 90, 0.5f, "egg_b", true, false},
        {0.625f, 1.25f, 2, 45, 0.375f, "egg_b", true, false},
        {0.75f, 1.5f, 2, 0, 0.25f, "egg_c", true, false},
        {1.0f, 2.0f, 2, 0, 0.0f, "egg_c", true, false},
        {1.5f, 2.0f, 2, 0, 0.0f, "egg_c", true, false},  // held at the end
    };
    float now = -kDt;  // the first frame shows time 0
    for (const Sample& s : samples) {
        // Steps up to the sample's time, which may take several frames: from 0.75 to 1.0 it takes
        // two. The comparison is exact because 0.125 and its multiples have exact float values.
        while (now < s.time) {
            frames(1);
            now += kDt;
        }
        SCOPED_TRACE("t=" + std::to_string(s.time));
        EXPECT_FLOAT_EQ(hen->transform().localPosition().y, s.y);
        EXPECT_FLOAT_EQ(body->transform().localScale().x, s.scaleX);
        EXPECT_FLOAT_EQ(body->transform().localRotation(), s.rotation);
        EXPECT_FLOAT_EQ(paint->tint.g, s.green);
        // The second tint key leaves out "r", and a missing channel counts as 1, so red stays at 1
        // throughout.
        EXPECT_FLOAT_EQ(paint->tint.r, 1.0f);
        EXPECT_EQ(paint->sprite, s.sprite);
        EXPECT_EQ(paint->lit, s.lit);
        EXPECT_EQ(shadow->activeSelf(), s.shadowOn);
    }
}

// The clip lasts 0.5 seconds and each frame 0.125, so a pass takes four frames. The write counter
// shows that the sprite setter is called for a change of value, not in every frame.
TEST_F(AnimationCurveTest, LoopingClipWrapsAndSpritesAreWrittenOnlyWhenTheyChange) {
    animate(hen, R"json({
      "states": [{"name": "Blink", "clip": "blink", "loop": true}],
      "clips": {"blink": {"length": 0.5, "curves": [
        {"path": "Model/Body", "component": "TestPaint", "property": "sprite",
         "keys": [{"time": 0, "value": "open"}, {"time": 0.25, "value": "shut"}]},
        {"path": "Model/Body", "component": "TestPaint", "property": "glow",
         "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}
      ]}}
    })json");
    frames(3);  // 0 .. 0.25
    EXPECT_EQ(paint->sprite, "shut");
    EXPECT_FLOAT_EQ(paint->glow, 0.5f);
    // One write for "open" at time 0 and one for "shut" at 0.25; the frame at 0.125 wrote nothing.
    EXPECT_EQ(paint->spriteWrites, 2);

    paint->sprite = "someone_else";  // another writer: the curve takes it back
    // The assignment above bypasses the setter and is not counted. The curve must therefore
    // compare with the component's current value, not with what it last wrote, or it would miss
    // the change.
    frames(1);
    EXPECT_EQ(paint->sprite, "shut");
    EXPECT_EQ(paint->spriteWrites, 3);

    // The first of these frames lands on 0.5 and wraps to 0, which writes "open" for the fourth
    // time in all. The second is 0.125 into the pass, so glow is 0.125 / 0.5 = 0.25.
    frames(2);  // 0.625: second pass
    EXPECT_EQ(paint->sprite, "open");
    EXPECT_FLOAT_EQ(paint->glow, 0.25f);
    EXPECT_EQ(paint->spriteWrites, 4);
}

TEST_F(AnimationCurveTest, MissingTargetsAreSkippedAndFoundOnceTheyExist) {
    GameObject::destroy(body);
    // Lets the destruction take effect before the animator is added. From here on `paint` points
    // to a destroyed component and must not be used.
    frames(1);
    animate(hen, kClip);
    frames(3);  // no Body: the other curves still run
    EXPECT_FLOAT_EQ(hen->transform().localPosition().y, 0.5f);

    // The same path now leads to a different object, so the animator has to look the target up
    // again after a miss.
    GameObject* newBody = make("Body", model);
    Paint* newPaint = newBody->addComponent<Paint>();
    // This frame is at 0.375: "egg_b" has applied since 0.25, while the scale changes only at 0.5.
    frames(1);
    EXPECT_EQ(newPaint->sprite, "egg_b");
    EXPECT_FLOAT_EQ(newBody->transform().localScale().x, 1);

    GameObject::destroy(newBody);  // gone mid-clip: nothing is written into freed memory
    // The clip moves on to 0.75, where y is 2 * 0.75 = 1.5, so losing a target does not stop the
    // remaining curves.
    frames(3);
    EXPECT_FLOAT_EQ(hen->transform().localPosition().y, 1.5f);
}

// The type of a curve follows from its key values. A plain 0.5 makes the tint curve a float curve,
// and no float property is registered under that name, although a colour one is.
TEST_F(AnimationCurveTest, AnUnregisteredPropertyWarnsOnceAndTheRestStillPlays) {
    animate(hen, R"json({
      "states": [{"name": "S", "clip": "c"}],
      "clips": {"c": {"length": 1, "curves": [
        {"component": "TestPaint", "property": "shine", "keys": [{"time": 0, "value": 1}]},
        {"path": "Model/Body", "component": "TestPaint", "property": "tint",
         "keys": [{"time": 0, "value": 0.5}]},
        {"component": "Transform", "property": "localScale.y",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
      ]}}
    })json");
    // Three frames are played, yet each warning below is expected once. The scale curve still
    // reaches 0.25.
    frames(3);
    EXPECT_FLOAT_EQ(hen->transform().localScale().y, 0.25f);
    EXPECT_EQ(logLinesWith("no animatable float TestPaint.shine"), 1);
    // A float curve cannot drive a colour.
    EXPECT_EQ(logLinesWith("no animatable float TestPaint.tint"), 1);
    // A new Paint starts out white, so this shows that nothing was written.
    EXPECT_EQ(paint->tint, Color::white());
}

// The animator sits on the object its own curve switches off, so it cannot switch it back on; the
// test has to do that from outside.
TEST_F(AnimationCurveTest, ADeactivatingCurveOnItsOwnObjectStopsAndRestartsCleanly) {
    animate(hen, R"json({
      "states": [{"name": "Vanish", "clip": "v"}],
      "clips": {"v": {"length": 1, "curves": [
        {"component": "GameObject", "property": "active",
         "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]},
        {"component": "Transform", "property": "localPosition.x",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
      ]}}
    })json");
    // The third frame is at 0.25, where the active key turns false.
    frames(3);
    EXPECT_FALSE(hen->activeSelf());
    // Playback must restart rather than resume: at 0.25 or later the curve would switch the object
    // off again at once.
    hen->setActive(true);
    frames(1);  // back at the start of the default state
    EXPECT_TRUE(hen->activeSelf());
    EXPECT_FLOAT_EQ(hen->transform().localPosition().x, 0);
}

// A curve that holds one value all along still writes it every frame: what code set in between
// is put back, as with any other curve.
TEST_F(AnimationCurveTest, ACurveHoldingOneValueStillPutsItBackEveryFrame) {
    animate(hen, R"json({
      "states": [{"name": "Stand", "clip": "s"}],
      "clips": {"s": {"length": 1, "loop": true, "curves": [
        {"component": "Transform", "property": "localPosition.y",
         "keys": [{"time": 0, "value": 0.5}, {"time": 0.5, "value": 0.5}, {"time": 1, "value": 0.5}]},
        {"path": "Model/Body", "component": "TestPaint", "property": "glow",
         "keys": [{"time": 0, "value": -0.0}, {"time": 1, "value": -0.0}]}
      ]}}
    })json");
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        hen->transform().setLocalPosition({0, 3, 0});
        paint->glow = 7;
        frames(1);
        EXPECT_EQ(hen->transform().localPosition().y, 0.5f);
        EXPECT_EQ(paint->glow, 0.0f);
    }
}

// The animator looks for each curve's key from the one it found last frame. Whatever order the
// times come in (on, back, wrapped, jumps, before the first key, past the last, on two keys at
// the same time), that must find the key the search finds.
TEST(AnimCurveKeyHintTest, StartingFromTheLastKeyFindsWhatTheSearchFinds) {
    engine::AnimCurve curve;
    curve.times = {0.25f, 0.5f, 0.5f, 1, 2};
    curve.floats = {0, 1, 3, -2, 5};
    curve.interpolation = {engine::AnimInterpolation::Linear, engine::AnimInterpolation::Linear,
                           engine::AnimInterpolation::Constant, engine::AnimInterpolation::Linear,
                           engine::AnimInterpolation::Linear};
    const float times[] = {0,    0.1f, 0.25f, 0.3f, 0.5f, 0.5f, 0.75f, 1,     1.5f, 2,   3,
                           0.4f, 0.5f, 0.2f,  1.9f, 0,    2,    0.6f,  0.25f, 5,    0.5f};
    std::size_t hint = 0;
    for (float t : times) {
        SCOPED_TRACE(t);
        const std::size_t searched = curve.keyAt(t);
        EXPECT_EQ(curve.keyAt(t, hint), searched);
        EXPECT_EQ(hint, searched);
        std::size_t sampleHint = hint;
        EXPECT_EQ(curve.sampleFloat(t, sampleHint), curve.sampleFloat(t));
    }
}

}  // namespace
}  // namespace enginetest
