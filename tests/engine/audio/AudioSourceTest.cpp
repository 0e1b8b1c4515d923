/*
 * Plays short clips through `AudioSource` components, moves the engine on in quarter-second steps
 * and checks what each source reports: playing, paused and its time in the clip. `AudioService` is
 * watched alongside, since its count of live voices shows whether a sound was really released. Two
 * backends derived from the silent one record what the service passes down, volumes in one and
 * start settings in the other. A test installs such a backend with `setBackend`, either before
 * playing or in the middle of it, when the running voices are started again on the new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using namespace audio_test;
using engine::AudioService;
using engine::AudioSource;
using engine::GameObject;
using engine::VoiceId;

// The silent backend, remembering the last volume each voice was given.
class VolumeRecorder : public engine::SilentAudioBackend {
  public:
    // A reference to the test's own map. The service takes ownership of the recorder, and the test
    // still reads the volumes directly.
    std::map<VoiceId, float>& volumes;
    explicit VolumeRecorder(std::map<VoiceId, float>& v) : volumes(v) {}
    // The first volume arrives with the start settings and not through `setVolume`, so it is
    // recorded here under the id the silent backend hands out.
    VoiceId start(const engine::AudioClipPtr& clip, const engine::VoiceStart& how) override {
        VoiceId id = SilentAudioBackend::start(clip, how);
        volumes[id] = how.volume;
        return id;
    }
    void setVolume(VoiceId voice, float volume) override { volumes[voice] = volume; }
};

// A one-second clip on an object; frames of a quarter second keep the arithmetic exact.
class SourceTest : public EngineTest {
  protected:
    // Leaves each test with a one-second clip set and nothing playing.
    void SetUp() override {
        EngineTest::SetUp();
        speaker = GameObject::create("Speaker");
        src = speaker->addComponent<AudioSource>();
        src->setClip(clipOf(1.0));
    }
    // Zero steps are allowed and do nothing, which the pitch test relies on.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            eng().step(0.25f);
    }
    AudioService& audio() { return AudioService::get(); }

    GameObject* speaker = nullptr;
    AudioSource* src = nullptr;
};

// The real length is the clip's length divided by the size of the pitch. Pitch 2 lasts 0.5 s, or
// two steps, so step 1 is the last one playing; pitch 0.5 lasts 2 s, or eight steps, so step 7 is.
// Pitch -2 behaves like 2.
TEST_F(SourceTest, EndsByItselfAfterItsLengthOverPitch) {
    const struct {
        float pitch;
        int lastPlayingStep;
        // Position in the clip, not elapsed time: 0.25 s at pitch 2 is 0.5.
        double afterOneStep;
    } cases[] = {{1, 3, 0.25}, {2, 1, 0.5}, {0.5f, 7, 0.125}, {-2, 1, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        src->setPitch(c.pitch);
        src->play();
        EXPECT_TRUE(src->isPlaying());
        steps(1);
        EXPECT_DOUBLE_EQ(src->time(), c.afterOneStep);
        // One step has already been made. For the pitches 2 and -2 this runs no step at all.
        steps(c.lastPlayingStep - 1);
        EXPECT_TRUE(src->isPlaying());
        steps(1);
        EXPECT_FALSE(src->isPlaying());
        // A finished source goes back to 0 and gives up its voice, so the next case can reuse it.
        EXPECT_EQ(src->time(), 0);
        EXPECT_EQ(audio().liveVoices(), 0);
    }
}

TEST_F(SourceTest, LoopingNeverEndsAndWrapsItsTime) {
    src->setLoop(true);
    src->play();
    // 2.5 s on a one-second clip is two full rounds and a half.
    steps(10);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
}

TEST_F(SourceTest, PauseFreezesUntilUnPause) {
    src->play();
    steps(1);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Five seconds, far more than the clip has left, so a pause that still counted time would end
    // the sound.
    steps(20);
    EXPECT_TRUE(src->isPaused());
    EXPECT_DOUBLE_EQ(src->time(), 0.25);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    // 0.75 s remain after the pause: two steps still play and the third ends it.
    steps(2);
    EXPECT_TRUE(src->isPlaying());
    steps(1);
    EXPECT_FALSE(src->isPlaying());
}

// The old sound has 0.5 s left when it is replaced. It must neither end the new one early nor stay
// behind as a second voice.
TEST_F(SourceTest, PlayAgainStartsOverWithoutTheOldSound) {
    src->play();
    steps(2);
    src->play();
    EXPECT_EQ(src->time(), 0);
    steps(3);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(audio().liveVoices(), 1);
    steps(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, PauseAndUnPauseOnlyActOnTheirState) {
    src->pause();  // nothing playing
    EXPECT_FALSE(src->isPaused());
    src->play();
    src->unPause();  // not paused
    EXPECT_TRUE(src->isPlaying());
    src->pause();
    // Stopping also ends the pause, so the `unPause` further down finds nothing to resume.
    src->stop();
    EXPECT_FALSE(src->isPaused());
    EXPECT_EQ(src->time(), 0);
    src->unPause();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, MuteSilencesButKeepsPlaying) {
    std::map<VoiceId, float> volumes;
    audio().setBackend(std::make_unique<VolumeRecorder>(volumes));
    src->setVolume(0.5f);
    src->play();
    ASSERT_EQ(volumes.size(), 1u);
    // References into a `std::map` stay valid while other entries are added, so this one follows
    // each later change to the voice's volume.
    float& heard = volumes.begin()->second;
    EXPECT_FLOAT_EQ(heard, 0.5f);
    src->setMute(true);
    EXPECT_FLOAT_EQ(heard, 0);
    // Muted time still counts: these two steps and the two at the end make up the full second.
    steps(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
    src->setMute(false);
    EXPECT_FLOAT_EQ(heard, 0.5f);
    // The master volume multiplies the source's own: 0.5 * 0.5 = 0.25.
    audio().setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(heard, 0.25f);
    steps(2);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, RunsOnRealTimeWhenTheGameIsPaused) {
    eng().time().timeScale = 0;
    src->play();
    // Four steps are the clip's full second, although scaled time stands still.
    steps(4);
    EXPECT_FALSE(src->isPlaying());
}

// The running voice keeps the settings it was started with. Three steps give 0.75 at normal speed,
// and the fourth ends the sound even though loop is now set.
TEST_F(SourceTest, LoopAndPitchApplyFromTheNextPlay) {
    src->play();
    src->setPitch(2);
    src->setLoop(true);
    steps(3);
    EXPECT_DOUBLE_EQ(src->time(), 0.75);
    steps(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, AnotherClipStopsTheSound) {
    src->play();
    src->setClip(clipOf(2.0));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().liveVoices(), 0);
}

TEST_F(SourceTest, SetTimeSeeksOrSetsTheNextStart) {
    src->play();
    steps(1);
    // Moves the running sound from 0.25 to 0.5, which leaves two steps.
    src->setTime(0.5);
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
    steps(1);
    EXPECT_TRUE(src->isPlaying());
    steps(1);
    EXPECT_FALSE(src->isPlaying());

    // Nothing is playing, so the time is kept as the starting point of the next `play` and applies
    // to that one only.
    src->setTime(0.75);
    src->play();
    EXPECT_DOUBLE_EQ(src->time(), 0.75);
    steps(1);
    EXPECT_FALSE(src->isPlaying());
    src->play();  // the start point was used up
    EXPECT_EQ(src->time(), 0);
}

// Three ways to switch a source off must act alike: a playing sound is stopped for good, while a
// paused one keeps its place.
TEST_F(SourceTest, StopsWhenTheObjectGoesAwayButAPauseHolds) {
    GameObject* parent = GameObject::create("Parent");
    // Needed for the "parent" case, where the speaker goes inactive only through its parent.
    speaker->transform().setParent(&parent->transform(), false);
    const struct {
        const char* what;
        std::function<void(bool)> setOn;
    } ways[] = {
        {"object", [&](bool on) { speaker->setActive(on); }},
        {"parent", [&](bool on) { parent->setActive(on); }},
        {"component", [&](bool on) { src->setEnabled(on); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        src->play();
        steps(1);
        w.setOn(false);
        EXPECT_FALSE(src->isPlaying());
        w.setOn(true);
        EXPECT_FALSE(src->isPlaying());  // not resumed
        EXPECT_EQ(audio().liveVoices(), 0);

        src->play();
        steps(1);
        src->pause();
        w.setOn(false);
        // A whole second passes while the source is off, and the paused position must still be
        // 0.25 afterwards.
        steps(4);
        w.setOn(true);
        EXPECT_TRUE(src->isPaused());
        src->unPause();
        EXPECT_DOUBLE_EQ(src->time(), 0.25);
        // Clears the paused sound so that the next way starts from a stopped source.
        src->stop();
    }
}

TEST_F(SourceTest, DestroyingTheObjectEndsItsSoundEvenWhenPaused) {
    GameObject* other = GameObject::create("Other");
    auto* paused = other->addComponent<AudioSource>();
    paused->setClip(clipOf(1.0));
    paused->play();
    paused->pause();
    // Looping keeps this sound from ending by itself, so only the destruction can release its
    // voice. The paused one counts as live too.
    src->setLoop(true);
    src->play();
    EXPECT_EQ(audio().liveVoices(), 2);
    GameObject::destroy(speaker);
    GameObject::destroy(other);
    steps(1);
    EXPECT_EQ(audio().liveVoices(), 0);
}

TEST_F(SourceTest, PlayingADisabledSourceWarnsAndDoesNothing) {
    speaker->setActive(false);
    src->play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(eng().log().contains("Can not play a disabled audio source"));
}

TEST_F(SourceTest, PlayOnAwakePlaysEachTimeTheObjectComesOn) {
    AudioSource* onAwake = nullptr;
    AudioSource* quiet = nullptr;
    // The callback fills the scene when it is loaded. `setPlayOnAwake` comes after `addComponent`
    // but still inside the callback, and that is early enough to take effect.
    eng().scenes().registerScene(1, "Farm", [&](engine::Scene& scene) {
        onAwake = GameObject::create("Drone", scene)->addComponent<AudioSource>();
        onAwake->setClip(clipOf(1.0));
        onAwake->setPlayOnAwake(true);
        quiet = GameObject::create("Quiet", scene)->addComponent<AudioSource>();
        quiet->setClip(clipOf(1.0));
    });
    eng().scenes().loadSceneNow(1);
    EXPECT_TRUE(onAwake->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    // Moves the sound to 0.5, so a time of 0 after the switch off and on shows a fresh start and
    // not a continuation.
    steps(2);
    onAwake->gameObject().setActive(false);
    onAwake->gameObject().setActive(true);
    EXPECT_TRUE(onAwake->isPlaying());
    EXPECT_EQ(onAwake->time(), 0);
}

// The silent backend, remembering how each voice was started.
class StartRecorder : public engine::SilentAudioBackend {
  public:
    std::vector<engine::VoiceStart>& starts;
    explicit StartRecorder(std::vector<engine::VoiceStart>& s) : starts(s) {}
    // Stores a copy of the settings and leaves the id to the silent backend.
    VoiceId start(const engine::AudioClipPtr& clip, const engine::VoiceStart& how) override {
        starts.push_back(how);
        return SilentAudioBackend::start(clip, how);
    }
};

// The device opens after the scene has started its music: the music plays on at its place, a
// paused sound stays paused, an ended one stays ended.
TEST_F(SourceTest, ANewBackendCarriesTheLiveVoicesOn) {
    audio().setMasterVolume(0.5f);
    src->setLoop(true);
    src->setVolume(0.8f);
    src->setPitch(2);
    src->play();
    auto* paused = GameObject::create("Paused")->addComponent<AudioSource>();
    paused->setClip(clipOf(1.0));
    paused->play();
    auto* ended = GameObject::create("Ended")->addComponent<AudioSource>();
    ended->setClip(clipOf(0.25));
    ended->play();
    steps(1);
    paused->pause();
    // Three steps at pitch 2 cover 1.5 s of the clip, which wraps to 0.5. The paused sound stays
    // at 0.25, and the quarter-second one ended in the first step.
    steps(2);  // the looping one has gone round once at twice the speed

    std::vector<engine::VoiceStart> starts;
    audio().setBackend(std::make_unique<StartRecorder>(starts));
    // The sound that has ended must not be started again.
    ASSERT_EQ(starts.size(), 2u);
    // Puts the looping voice first, so the checks do not depend on the order in which the service
    // hands the voices over.
    std::sort(starts.begin(), starts.end(),
              [](const auto& a, const auto& b) { return a.loop && !b.loop; });
    EXPECT_DOUBLE_EQ(starts[0].at, 0.5);
    // The volume handed to the new backend already includes the master volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(starts[0].pitch, 2);
    EXPECT_FALSE(starts[0].paused);
    EXPECT_DOUBLE_EQ(starts[1].at, 0.25);
    EXPECT_TRUE(starts[1].paused);
    EXPECT_FALSE(starts[1].loop);

    EXPECT_TRUE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
    EXPECT_TRUE(paused->isPaused());
    EXPECT_FALSE(ended->isPlaying());
    EXPECT_EQ(audio().liveVoices(), 2);
    // The looping sound moves on by 0.5 and wraps from 1.0 to 0, while the paused one does not
    // move.
    steps(1);
    EXPECT_DOUBLE_EQ(src->time(), 0.0);  // round again
    EXPECT_DOUBLE_EQ(paused->time(), 0.25);
    paused->unPause();
    steps(1);
    EXPECT_DOUBLE_EQ(paused->time(), 0.5);
    // A sound started now is a voice of its own, whatever id the new backend gives it.
    ended->play();
    EXPECT_EQ(audio().liveVoices(), 3);
    // Only the looping sound may stop. If two voices were confused after the change of backend,
    // one of the others would end with it.
    src->stop();
    EXPECT_TRUE(ended->isPlaying());
    EXPECT_TRUE(paused->isPlaying());
}

}  // namespace
