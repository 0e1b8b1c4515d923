/*
 * Checks the path of a sound from WAVE bytes to a usable clip. The first part builds small files
 * in memory and reads them directly, both well-formed ones and ones with a single defect each. The
 * second writes such files under a test directory and loads them by resource path through the clip
 * cache, watching the log for what it reports. The last loads the game's own sounds through the
 * same cache and checks format, length and loudness. The cache depends on an asset root, which has
 * to be set before a load.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClips.h"

namespace {

using namespace audio_test;
using engine::AudioClip;
using engine::AudioClips;

// ---- reading WAVE files ----

struct GoodWav {
    const char* what;
    Bytes bytes;
    int rate, channels;
    std::vector<std::int16_t> samples;
};

// The samples include both ends of the 16-bit range, so a mistake in sign or byte order shows. The
// six values make 6 mono frames or 3 stereo ones.
std::vector<GoodWav> goodWavs() {
    const std::vector<std::int16_t> s = {0, 1000, -1000, 32767, -32768, 7};
    Bytes extensible = fmtBody(0xFFFE, 2, 8000, 16);
    put16(extensible, 22);  // extension size
    put16(extensible, 16);  // valid bits
    put32(extensible, 3);   // speaker mask
    put16(extensible, 1);   // sub-format: PCM (the rest of the GUID is not checked)
    // With the two bytes above, these 14 complete the 16-byte sub-format GUID. The zeros are not
    // the real tail of the PCM GUID.
    extensible.resize(extensible.size() + 14, 0);
    Bytes fmt18 = fmtBody(1, 1, 22050, 16);
    // An extension size of 0, which makes the 16-byte body 18 bytes long. A reader that insists on
    // exactly 16 would fail here.
    put16(fmt18, 0);
    return {
        {"plain mono", monoWav(22050, s), 22050, 1, s},
        {"stereo", riff({chunk("fmt ", fmtBody(1, 2, 44100, 16)), chunk("data", pcmBody(s))}),
         44100, 2, s},
        // An odd-sized chunk before the data is padded; the reader must skip the pad byte.
        {"odd chunk before data",
         riff({chunk("fmt ", fmtBody(1, 1, 11025, 16)), chunk("LIST", Bytes{'a', 'b', 'c'}),
               chunk("data", pcmBody(s))}),
         11025, 1, s},
        {"extensible PCM", riff({chunk("fmt ", extensible), chunk("data", pcmBody(s))}), 8000, 2,
         s},
        {"18-byte format chunk", riff({chunk("fmt ", fmt18), chunk("data", pcmBody(s))}), 22050, 1,
         s},
        {"empty data", monoWav(22050, {}), 22050, 1, {}},
    };
}

// ASSERT_TRUE ends the test on a null clip, which the following lines would dereference. In the
// stereo case 6 samples over 2 channels are 3 frames, and the length is 3 / 44100 s, so length
// counts frames and not samples. The empty data chunk is a valid clip of length 0.
TEST(WavRead, ReadsUncompressed16BitPcm) {
    for (const GoodWav& c : goodWavs()) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto clip = AudioClip::fromWav(c.bytes, "x", &why);
        ASSERT_TRUE(clip) << why;
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->frames(), c.samples.size() / std::size_t(c.channels));
        EXPECT_DOUBLE_EQ(clip->length(), double(clip->frames()) / c.rate);
    }
}

// Most cases reuse the same format and data chunks and spoil one thing, so a refusal can be traced
// to that thing. Two 16-bit channels need a block align of 4, where the case gives 2. Three stereo
// samples take 6 bytes, which is not a multiple of 4. A data chunk that comes before its format is
// refused too.
TEST(WavRead, RejectsWhatIsNot16BitPcm) {
    const Bytes data = chunk("data", pcmBody({1, 2, 3, 4}));
    const Bytes fmt = chunk("fmt ", fmtBody(1, 1, 22050, 16));
    Bytes good = riff({fmt, data});
    // The four samples take 8 bytes. With the last 3 cut off, the chunk header still promises 8
    // while 5 are left.
    Bytes truncated(good.begin(), good.end() - 3);
    // The sample size stays at 16 bits, so nothing but the sub-format tells this from the
    // extensible PCM accepted above.
    Bytes floatExt = fmtBody(0xFFFE, 1, 22050, 16);
    put16(floatExt, 22);
    put16(floatExt, 16);
    put32(floatExt, 4);
    put16(floatExt, 3);  // sub-format: float
    floatExt.resize(floatExt.size() + 14, 0);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"not WAVE", riff({fmt, data}, "AVI ")},
        {"no format", riff({data})},
        {"no data", riff({fmt})},
        {"data before format", riff({data, fmt})},
        {"8-bit", riff({chunk("fmt ", fmtBody(1, 1, 22050, 8)), data})},
        {"float", riff({chunk("fmt ", fmtBody(3, 1, 22050, 16)), data})},
        {"extensible float", riff({chunk("fmt ", floatExt), data})},
        {"no channels", riff({chunk("fmt ", fmtBody(1, 0, 22050, 16)), data})},
        {"zero rate", riff({chunk("fmt ", fmtBody(1, 1, 0, 16)), data})},
        {"wrong block align", riff({chunk("fmt ", fmtBody(1, 2, 22050, 16, 2)), data})},
        {"short format chunk", riff({chunk("fmt ", Bytes(14, 1)), data})},
        {"data cut short", truncated},
        {"chunk size past the end", riff({fmt, chunk("data", pcmBody({1, 2}), 1000)})},
        {"half a stereo frame",
         riff({chunk("fmt ", fmtBody(1, 2, 22050, 16)), chunk("data", pcmBody({1, 2, 3}))})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // on this one.
        std::string why;
        EXPECT_FALSE(AudioClip::fromWav(c.bytes, "x", &why));
        EXPECT_FALSE(why.empty());
    }
}

// ---- the clip cache ----

class ClipCache : public EngineTest {
  protected:
    AudioClips& clips() { return AudioClips::get(); }
    // The base set-up comes first, since the directory and the engine are used right after it. The
    // log is cleared last, so the tests can count lines from zero.
    void SetUp() override {
        EngineTest::SetUp();
        clips().setAssetRoot(dir());
        eng().log().clear();
    }
};

// The resource path carries no extension; the cache finds Beep.wav for it and names the clip after
// the last part. 4000 samples at 8000 Hz make the 0.5 s.
TEST_F(ClipCache, LoadsAResourcePathOnce) {
    writeFile(dir() / "Sound" / "Beep.wav", monoWav(8000, sine(4000, 8000, 440)));
    auto first = clips().load("Sound/Beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Beep");
    EXPECT_DOUBLE_EQ(first->length(), 0.5);
    // Gone from disk: the cache still answers, so it never read the file a second time.
    std::filesystem::remove(dir() / "Sound" / "Beep.wav");
    EXPECT_EQ(clips().load("Sound/Beep"), first);
}

// An absent file gives null without a log line, unlike the file below that exists but cannot be
// read.
TEST_F(ClipCache, MissingFileIsNullAndLeftToTheCallerToLog) {
    EXPECT_FALSE(clips().load("Sound/Nothing"));
    EXPECT_TRUE(eng().log().lines().empty());
}

TEST_F(ClipCache, UnreadableFileIsNullAndLoggedOnce) {
    // The file stops after the RIFF tag and a size field, so it is found on disk but holds no WAVE
    // form.
    writeFile(dir() / "Sound" / "Bad.wav", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    EXPECT_FALSE(clips().load("Sound/Bad"));
    EXPECT_FALSE(clips().load("Sound/Bad"));
    EXPECT_EQ(eng().log().lines().size(), 1u);
    EXPECT_TRUE(eng().log().contains("Bad.wav"));
}

// Both roots hold the same resource path with different lengths: 800 / 8000 = 0.1 s and 1600 /
// 8000 = 0.2 s. A clip kept from the first root would still report 0.1 after the switch.
TEST_F(ClipCache, ANewAssetRootForgetsWhatTheOldOneGave) {
    writeFile(dir() / "a" / "Sound" / "X.wav", monoWav(8000, sine(800, 8000, 440)));
    writeFile(dir() / "b" / "Sound" / "X.wav", monoWav(8000, sine(1600, 8000, 440)));
    clips().setAssetRoot(dir() / "a");
    ASSERT_TRUE(clips().load("Sound/X"));
    EXPECT_DOUBLE_EQ(clips().load("Sound/X")->length(), 0.1);
    clips().setAssetRoot(dir() / "b");
    EXPECT_DOUBLE_EQ(clips().load("Sound/X")->length(), 0.2);
}

// ---- the sounds the game ships (tools/gen_sounds.py) ----

TEST(ShippedSounds, AllLoadAsMono22kWithTheirLengths) {
    // The four parent_path() calls strip the file name, audio, engine and tests, which leaves the
    // project root. Moving this source file to another depth breaks the path.
    const auto assets =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
        "assets";
    // A plain TEST has no fixture to supply an engine, so one is made here before the clip cache
    // is used.
    engine::Engine eng;
    AudioClips::get().setAssetRoot(assets);
    const struct {
        const char* name;
        double minSeconds, maxSeconds;
    } sounds[] = {
        {"Bgm_basic", 16, 24},     {"UI_menuBtn", 0.02, 0.3}, {"UI_backBtn", 0.02, 0.3},
        {"Sys_Beep", 0.05, 0.5},   {"BUYER_sale", 0.2, 1.5},  {"CK_idle", 0.1, 1},
        {"CK_egg", 0.05, 0.5},     {"CK_merge", 0.3, 2},      {"BOX_create", 0.1, 1},
        {"DR_flybasic", 1.9, 2.1}, {"DR_flyangly", 0.5, 2},   {"TEST1", 0.1, 2},
        {"Sound2", 0.1, 2},
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        auto clip = AudioClips::get().load(std::string("Sound/") + s.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), s.minSeconds);
        EXPECT_LE(clip->length(), s.maxSeconds);
        // Holds the peak over the samples. Each is widened to int first, so that -32768 gives
        // 32768, which 16 bits cannot hold.
        int loud = 0;
        for (std::int16_t v : clip->samples())
            loud = std::max(loud, std::abs(int(v)));
        // About a quarter of full scale.
        EXPECT_GT(loud, 8000);  // not silent, and not lost in a phone's speaker
    }
}

}  // namespace
