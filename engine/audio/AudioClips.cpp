/*
 * Turns resource paths into clips, going to the disk only when the cache has no entry. The cache
 * key is the path as the caller wrote it, before the root and extension are added, so entries mean
 * something only under the current root.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/Engine.h"

namespace engine {

AudioClips::AudioClips(Engine& engine) : engine_(engine) {}

AudioClips& AudioClips::get() {
    return Engine::current().service<AudioClips>();
}

void AudioClips::setAssetRoot(std::filesystem::path root) {
    if (root == root_) return;
    root_ = std::move(root);
    clear();  // the same path now names another file
}

std::filesystem::path AudioClips::fileFor(std::string_view resourcePath) const {
    std::filesystem::path file = root_ / std::filesystem::path(resourcePath);
    // Appends instead of replacing the extension, so "Sound/v1.2" becomes "Sound/v1.2.wav" and not
    // "Sound/v1.wav".
    if (file.extension() != ".wav") file += ".wav";
    return file;
}

AudioClipPtr AudioClips::load(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    const std::filesystem::path file = fileFor(resourcePath);
    AudioClipPtr clip;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::string why;
        clip = AudioClip::fromWavFile(file, file.stem().string(), &why);
        if (!clip) engine_.log().error("Sound '" + file.string() + "' could not be read: " + why);
    }
    clips_.emplace(std::move(key), clip);
    return clip;
}

// Overwrites whatever the path held, including a remembered miss.
void AudioClips::add(std::string resourcePath, AudioClipPtr clip) {
    clips_[std::move(resourcePath)] = std::move(clip);
}

}  // namespace engine
