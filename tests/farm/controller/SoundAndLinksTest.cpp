// The music and the two mute switches, and the store review link built from the run's settings.
#include <string>

#include "ControllerFixture.h"
#include "engine/audio/AudioSource.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/sound/SoundManager.h"

namespace farmtest {
namespace {

using farm::GameManager;
using toolkit::SoundType;

// Checks a mute switch in three places: the saved flag, the sound manager and the audio source
// that plays. MuteTest hides the difference between the two channels behind its helpers, so one
// test body runs for both music and effects. sound() dereferences the existing manager, so boot()
// has to come first. The review link is checked through the list of opened links and the log.
class SoundTest : public ControllerTest {
  protected:
    toolkit::SoundManager& sound() { return *toolkit::SoundManager::Existing(); }
};

TEST_F(SoundTest, TheMusicPlaysFromTheStart) {
    boot();
    engine::AudioSource* music = gm().bgmSource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(music->clip());
    EXPECT_TRUE(music->loop());
    EXPECT_FALSE(music->mute());
}

struct MuteCase {
    // Becomes the last part of the generated test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    SoundType channel;
    const char* key;
};

class MuteTest : public SoundTest, public ::testing::WithParamInterface<MuteCase> {
  protected:
    void toggle(bool mute) {
        if (GetParam().channel == SoundType::BGM)
            gm().toggleMuteBGM(mute);
        else
            gm().toggleMuteEFFECT(mute);
    }
    bool managerMuted() {
        return GetParam().channel == SoundType::BGM ? sound().MuteBGM() : sound().MuteEFFECT();
    }
    // A source of the channel, playing now.
    engine::AudioSource* channelSource() {
        if (GetParam().channel == SoundType::BGM) return gm().bgmSource.get();
        // An effect has no standing source like the music, so each call plays the sound anew and
        // returns the source used. A check after a toggle therefore sees the state given to a
        // newly played effect.
        return sound().callSound("SoundBank", "CK_egg");
    }
};

TEST_P(MuteTest, TheSwitchIsSavedAppliedAndRestoredAtTheNextStart) {
    const MuteCase& c = GetParam();
    boot();
    toggle(true);
    // The fallback is the opposite of the expected value, so a missing key fails the check. After
    // unmuting, the fallback is true for the same reason.
    EXPECT_TRUE(saves().getBool(farm::savefiles::GameSystem::file, c.key, false));
    EXPECT_TRUE(managerMuted());
    ASSERT_NE(channelSource(), nullptr);
    EXPECT_TRUE(channelSource()->mute());

    eng().quit();
    boot(at(2026, 12, 22, 12));
    // Nothing has been toggled since this boot, so the mute can only come from the save.
    EXPECT_TRUE(managerMuted());
    EXPECT_TRUE(channelSource()->mute());

    toggle(false);
    EXPECT_FALSE(saves().getBool(farm::savefiles::GameSystem::file, c.key, true));
    EXPECT_FALSE(channelSource()->mute());
}

// Adds one test per channel, with the lambda turning the case name into the suffix, such as Music.
INSTANTIATE_TEST_SUITE_P(Channels, MuteTest,
                         ::testing::Values(MuteCase{"Music", SoundType::BGM,
                                                    farm::savefiles::GameSystem::SoundBGM},
                                           MuteCase{"Effects", SoundType::EFFECT,
                                                    farm::savefiles::GameSystem::SoundEFFECT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, MutingOneChannelLeavesTheOther) {
    boot();
    gm().toggleMuteEFFECT(true);
    EXPECT_FALSE(gm().bgmSource.get()->mute());
    EXPECT_FALSE(sound().MuteBGM());
}

TEST_F(SoundTest, TheReviewButtonOpensTheStorePage) {
    boot();
    gm().reviewCall();
    EXPECT_EQ(log().count("리뷰 사이트 주소 열어주세요"), 1);
    // Stops the test when no link was opened, before the next line indexes the list.
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(links()[0], "https://store.test/store/apps/details?id=com.test.eggfarm");
}

}  // namespace
}  // namespace farmtest
