/*
 * Parses a RIFF/WAVE byte buffer into an AudioClip. The file loader reads everything into memory
 * and hands it to the buffer parser, which walks the chunks in order, takes the sample layout from
 * the format chunk and returns at the first data chunk. The format chunk must therefore come
 * before the data. Each refusal goes through one helper that sets the optional reason and returns
 * null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Built byte by byte, so the result depends on neither the host's byte order nor the pointer's
// alignment.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::equal(p, p + 4, tag);
}

AudioClipPtr fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Rate and channel count are raised to at least 1 because frames() and length() divide by them.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(std::move(samples)) {
    // Drops a partial last frame: 7 samples in 2 channels become 6.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipPtr AudioClip::fromWav(std::span<const std::uint8_t> bytes, std::string name,
                                std::string* error) {
    const std::uint8_t* d = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12 || !tagIs(d, "RIFF") || !tagIs(d + 8, "WAVE")) return fail(error, "not a WAVE file");
    // The RIFF size is often wrong in files written by streaming tools; the chunks are trusted.
    int channels = 0;
    int rate = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = d + pos;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // Compared by subtraction because body + size could wrap where size_t is 32 bits. The loop
        // condition keeps body at or below n, so n - body cannot wrap.
        if (size > n - body) return fail(error, "a chunk runs past the end of the file");
        if (tagIs(chunk, "fmt ")) {
            if (size < 16) return fail(error, "format chunk too short");
            const std::uint8_t* f = d + body;
            std::uint16_t format = le16(f);
            // The extensible header stores the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk body.
            if (format == kFormatExtensible && size >= 40) format = le16(f + 24);  // sub-format
            if (format != kFormatPcm) return fail(error, "not PCM");
            channels = le16(f + 2);
            rate = static_cast<int>(le32(f + 4));
            const int blockAlign = le16(f + 12);
            const int bits = le16(f + 14);
            if (bits != 16) return fail(error, "not 16-bit");
            if (channels < 1 || rate < 1 || blockAlign != channels * 2)
                return fail(error, "bad format values");
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) return fail(error, "data before format");
            // A stereo frame takes 4 bytes, so 10 bytes of data are refused. The format check
            // above has already ruled out zero channels.
            if (size % (static_cast<std::size_t>(channels) * 2) != 0)
                return fail(error, "data is not whole frames");
            std::vector<std::int16_t> samples(size / 2);
            const std::uint8_t* s = d + body;
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(le16(s + 2 * i));
            return std::make_shared<const AudioClip>(std::move(name), rate, channels,
                                                     std::move(samples));
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26. After an odd last
        // chunk pos may pass n, which just ends the loop.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

AudioClipPtr AudioClip::fromWavFile(const std::filesystem::path& file, std::string name,
                                    std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(error, "cannot open the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return fromWav(bytes, std::move(name), error);
}

}  // namespace engine
