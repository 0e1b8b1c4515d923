#pragma once
// A sound held in memory: 16-bit PCM samples, interleaved by channel. Read from RIFF/WAVE files
// here in the core, so the silent backend knows every length without a mixer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // Takes the samples as they are; frames = samples.size() / channels (a partial frame at the
    // end is dropped).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Null on anything but an uncompressed 16-bit PCM WAVE; *error (if given) then says why.
    static std::shared_ptr<const AudioClip> fromWav(std::span<const std::uint8_t> bytes,
                                                    std::string name, std::string* error = nullptr);
    static std::shared_ptr<const AudioClip> fromWavFile(const std::filesystem::path& file,
                                                        std::string name,
                                                        std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds
    const std::vector<std::int16_t>& samples() const { return samples_; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
