#pragma once
// The clip cache: clips by resource path ("Sound/Bgm_basic" is <asset root>/Sound/Bgm_basic.wav),
// each file read once per engine. A path that gave no clip is remembered too, so a missing sound
// asked for on every tap costs one look at the disk, not one per tap.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class Engine;

class AudioClips {
  public:
    explicit AudioClips(Engine& engine);
    static AudioClips& get();  // of the current engine

    // The folder resource paths are under; the app sets it at start-up (default "assets").
    void setAssetRoot(std::filesystem::path root);
    const std::filesystem::path& assetRoot() const { return root_; }
    std::filesystem::path fileFor(std::string_view resourcePath) const;

    // Null when the file is missing (the caller logs) or not a 16-bit PCM WAVE (logged here,
    // since only the reader knows why).
    AudioClipPtr load(std::string_view resourcePath);
    // Puts a clip made in code under a resource path.
    void add(std::string resourcePath, AudioClipPtr clip);
    // Forgets every clip and every miss; playing sounds keep their clips.
    void clear() { clips_.clear(); }

  private:
    Engine& engine_;
    std::filesystem::path root_ = "assets";
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
