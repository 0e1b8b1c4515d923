/*
 * Builds WAVE data in memory from the inside out: numbers and tags are appended to bodies, bodies
 * are wrapped into chunks, and the chunks are joined under one RIFF header that can then be
 * written to disk. Declared sizes, block alignment and the form tag can be overridden, so a test
 * can make a file whose headers disagree with its contents. A clip can also be made straight from
 * samples, with no file involved. The fixture places the engine's save directory inside the test's
 * own folder and removes that folder after the engine is gone.
 */
#pragma once
// A fresh engine per test in a temporary folder, and WAVE files built byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "support/TempPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores numbers, and bits above the sixteenth are dropped: 0x1234 becomes
// 34 12.
inline void put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so 0x00010002 becomes 02 00 01 00.
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters, so a three-letter tag must carry its space, as in "fmt ".
inline void putTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A chunk with its padding byte; declaredSize (if not -1) is written instead of the real size.
inline Bytes chunk(const char* tag, const Bytes& body, long declaredSize = -1) {
    Bytes b;
    putTag(b, tag);
    // The real size leaves out the padding byte: a body of 3 bytes is declared as 3 but takes up
    // 4.
    put32(b, declaredSize < 0 ? std::uint32_t(body.size()) : std::uint32_t(declaredSize));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}

// With a negative blockAlign the frame size is computed: 2 channels of 16 bits give 4. A given
// blockAlign also feeds the byte rate, so the two fields stay consistent with each other even when
// both are wrong for the samples.
inline Bytes fmtBody(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                     int blockAlign = -1) {
    Bytes b;
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    const unsigned align = blockAlign < 0 ? channels * bits / 8 : unsigned(blockAlign);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

inline Bytes pcmBody(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (std::int16_t s : samples)
        put16(b, std::uint16_t(s));
    return b;
}

// The size counts the form tag and the chunks but not the eight bytes in front of them, so an
// empty list gives 4.
inline Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes inner;
    putTag(inner, form);
    for (const Bytes& c : chunks)
        inner.insert(inner.end(), c.begin(), c.end());
    Bytes b;
    putTag(b, "RIFF");
    put32(b, std::uint32_t(inner.size()));
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

// A plain mono 16-bit file.
inline Bytes monoWav(std::uint32_t rate, const std::vector<std::int16_t>& samples) {
    return riff({chunk("fmt ", fmtBody(1, 1, rate, 16)), chunk("data", pcmBody(samples))});
}

// The peak of 12000 stays inside the 16-bit range. At rate 1000, 250 Hz gives 0, 12000, 0, -12000.
inline std::vector<std::int16_t> sine(int frames, int rate, double hz) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[std::size_t(i)] =
            std::int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return s;
}

inline void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A clip of exactly `seconds` (at 1000 frames a second, so quarter seconds are exact).
inline engine::AudioClipPtr clipOf(double seconds, std::string name = "clip") {
    const int frames = int(std::lround(seconds * 1000));
    return std::make_shared<const engine::AudioClip>(std::move(name), 1000, 1,
                                                     sine(frames, 1000, 50));
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "eggfarm-audio-" + std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, which would turn one folder into nested
        // ones.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = eggtest::tempPath(name);  // of this process alone
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::EngineOptions o;
        o.saveDir = dir_ / "save";
        eng_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override {
        // The engine must go before the folder its saves live in. The error_code overload keeps a
        // failed removal from throwing out of the teardown.
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    engine::Engine& eng() { return *eng_; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace audio_test
