// The mixer backend, on SDL's disk driver: what the mixer plays is written to a file, so the
// tests can look at what was really heard.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TempPath.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

engine::AudioClipPtr toneClip(double seconds, double hz) {
    const int rate = 22050;
    std::vector<std::int16_t> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return std::make_shared<const engine::AudioClip>("tone", rate, 1, std::move(s));
}

// Sets an environment variable for the test's life, then puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        SDL_setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            SDL_setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Of this process alone: another run of the same test must not share the device's file.
        dir_ = eggtest::tempPath("eggfarm-sdlaudio-" + std::string(info->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new engine with the mixer on the given driver (the disk driver writes to `out`).
    bool open(const char* driver = "disk") {
        startEngine(driver);
        return installMixer();
    }
    // A new engine, still on its silent backend.
    void startEngine(const char* driver = "disk") {
        eng_.reset();
        std::filesystem::remove(out());
        driver_.emplace("SDL_AUDIODRIVER", driver);
        diskFile_.emplace("SDL_DISKAUDIOFILE", out().string());
        engine::EngineOptions o;
        o.saveDir = dir_ / "save";
        eng_ = std::make_unique<engine::Engine>(o);
    }
    bool installMixer() {
        if (!engine::installSdlAudio(*eng_)) return false;
        int channels = 0;
        Mix_QuerySpec(&frequency_, &format_, &channels);
        channels_ = channels;
        return true;
    }
    // Runs frames alongside the device, which plays in real time.
    void runWhile(const std::function<bool()>& more, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && more(); ++i) {
            SDL_Delay(10);
            eng_->step(0.01f);
        }
    }
    // Runs frames until the device has written the end of what plays: `quiet` seconds of silence
    // after the last loud sample, and `atLeast` seconds in all. The device writes in real time,
    // so a busy machine takes longer; the sound must be on disk before the device closes.
    void runUntilWrittenOut(double atLeast, double quiet = 0.05) {
        runWhile(
            [&] {
                const std::vector<std::int16_t> s = recorded();
                std::size_t last = 0;
                for (std::size_t i = 0; i < s.size(); ++i)
                    if (std::abs(int(s[i])) > 2000) last = i + 1;
                return double(s.size()) < atLeast * frequency_ ||
                       double(s.size() - last) < quiet * frequency_;
            },
            1000);
    }
    // The first channel of what the device has written so far.
    std::vector<std::int16_t> recorded() const {
        std::ifstream in(out(), std::ios::binary);
        std::vector<std::int16_t> all;
        std::int16_t frame[8];
        while (in.read(reinterpret_cast<char*>(frame), std::streamsize(2 * channels_)))
            all.push_back(frame[0]);
        return all;
    }
    // Closes the device and answers the first channel of what it played.
    std::vector<std::int16_t> heard() {
        eng_.reset();
        EXPECT_EQ(format_, AUDIO_S16LSB);
        return recorded();
    }
    AudioSource* speaker(engine::AudioClipPtr clip) {
        auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    std::filesystem::path out() const { return dir_ / "mixed.raw"; }
    engine::Engine& eng() { return *eng_; }

    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;

  private:
    std::filesystem::path dir_;
    std::optional<ScopedEnv> driver_, diskFile_;
    std::unique_ptr<engine::Engine> eng_;
};

// How long and how high the loud part of a recording is.
struct Heard {
    double seconds = 0;
    double hz = 0;
    int peak = 0;
};

Heard measure(const std::vector<std::int16_t>& s, int frequency) {
    Heard h;
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        h.peak = std::max(h.peak, std::abs(int(s[i])));
        if (std::abs(int(s[i])) > 2000) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first >= last) return h;
    int crossings = 0;
    for (std::size_t i = first + 1; i <= last; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    h.seconds = double(last - first) / frequency;
    h.hz = crossings / 2.0 / h.seconds;
    return h;
}

TEST_F(SdlAudioTest, PlaysClipsAtTheirPitchUntilTheMixerEndsThem) {
    const struct {
        float pitch;
        bool mute;
    } cases[] = {{1, false}, {2, false}, {0.5f, false}, {-2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.mute ? " muted" : ""));
        ASSERT_TRUE(open());
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        EXPECT_EQ(engine::AudioService::get().backend().name(), "sdl");
        AudioSource* src = speaker(toneClip(0.25, 440));
        src->setPitch(c.pitch);
        src->setMute(c.mute);
        src->play();
        EXPECT_TRUE(src->isPlaying());
        runWhile([&] { return src->isPlaying(); });
        EXPECT_FALSE(src->isPlaying());
        runUntilWrittenOut(0.25 / std::abs(c.pitch));

        const Heard h = measure(heard(), frequency_);
        if (c.mute) {
            EXPECT_EQ(h.peak, 0);
            continue;
        }
        EXPECT_GT(h.peak, 5000);
        EXPECT_NEAR(h.hz, 440 * std::abs(c.pitch), 440 * std::abs(c.pitch) * 0.03);
        EXPECT_NEAR(h.seconds, 0.25 / std::abs(c.pitch), 0.25 / std::abs(c.pitch) * 0.05);
    }
}

// The game may start a sound before the device opens: it is heard from where it has got to, and
// the count of mixed frames says where the device's output is.
TEST_F(SdlAudioTest, ASoundStartedBeforeTheDeviceOpensIsHeardFromItsPlace) {
    startEngine();
    // Half a second at 440 Hz, then half a second at 880 Hz.
    std::vector<std::int16_t> s;
    for (const double hz : {440.0, 880.0}) {
        const engine::AudioClipPtr half = toneClip(0.5, hz);
        s.insert(s.end(), half->samples().begin(), half->samples().end());
    }
    AudioSource* src = speaker(std::make_shared<const engine::AudioClip>("two", 22050, 1, s));
    src->play();
    eng().step(0.25f);
    eng().step(0.25f);
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
    ASSERT_TRUE(installMixer());
    EXPECT_TRUE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.5);
    runWhile([&] { return src->isPlaying(); });
    runUntilWrittenOut(0.5);
    const long long mixed = engine::AudioService::get().backend().mixedFrames();
    const std::vector<std::int16_t> written = recorded();

    // Only the second half, at its pitch.
    const Heard h = measure(heard(), frequency_);
    EXPECT_NEAR(h.hz, 880, 880 * 0.03);
    EXPECT_NEAR(h.seconds, 0.5, 0.5 * 0.05);
    // Every mixed frame is in the file; the device may have written a buffer of silence or two
    // before the mixer's first.
    EXPECT_GT(mixed, 0);
    EXPECT_LE(mixed, static_cast<long long>(written.size()));
    EXPECT_LE(static_cast<long long>(written.size()) - mixed, 4096);
}

TEST_F(SdlAudioTest, PauseLoopAndStopReachTheMixer) {
    ASSERT_TRUE(open());
    AudioSource* src = speaker(toneClip(0.05, 440));
    src->setLoop(true);
    src->play();
    runWhile([] { return true; }, 15);  // three times its length
    EXPECT_TRUE(src->isPlaying());
    src->pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    runWhile([] { return true; }, 3);
    EXPECT_TRUE(src->isPaused());
    src->unPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    src->setTime(0.025);  // a loop started part-way round
    EXPECT_EQ(Mix_Playing(-1), 1);
    src->stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, MoreSoundsThanChannelsGetMoreChannels) {
    ASSERT_TRUE(open());
    auto clip = toneClip(1.0, 440);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(speaker(clip));
        sources.back()->setVolume(0.02f);
        sources.back()->play();
    }
    eng().step(0.01f);
    EXPECT_EQ(Mix_Playing(-1), 40);
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->isPlaying());
}

// No device (a driver that fails, or the dummy one asked for): the silent backend stays, no
// mixer is open, and sounds still start and end on their clocks.
TEST_F(SdlAudioTest, WithoutADeviceTheSilentBackendPlaysOn) {
    const struct {
        const char* driver;
        const char* logged;
    } cases[] = {{"no-such-driver", "No sound device"}, {"dummy", "SDL_AUDIODRIVER=dummy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        EXPECT_FALSE(open(c.driver));
        EXPECT_EQ(engine::AudioService::get().backend().name(), "silent");
        EXPECT_TRUE(eng().log().contains(c.logged));
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        AudioSource* src = speaker(toneClip(0.05, 440));
        src->play();
        EXPECT_TRUE(src->isPlaying());
        runWhile([&] { return src->isPlaying(); });
        EXPECT_FALSE(src->isPlaying());
    }
    // The mixer is free for the next engine that has a device.
    EXPECT_TRUE(open());
    EXPECT_EQ(engine::AudioService::get().backend().name(), "sdl");
}

TEST_F(SdlAudioTest, ASecondEngineKeepsTheSilentBackend) {
    ASSERT_TRUE(open());
    engine::Engine second;
    EXPECT_FALSE(engine::installSdlAudio(second));
    EXPECT_EQ(second.service<engine::AudioService>().backend().name(), "silent");
}

}  // namespace
