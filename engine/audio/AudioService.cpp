/*
 * Keeps a table of voices under its own ids and passes each call on to the backend under the id
 * the backend gave. Each entry holds the voice's own volume and start settings, so setBackend()
 * can start it again elsewhere while the caller's id stays valid. Calls with an id no longer in
 * the table do nothing, or return false or 0.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

AudioService::AudioService(Engine& engine) : backend_(std::make_unique<SilentAudioBackend>()) {
    // Input phase: a sound started during a frame's updates first moves on in the next frame, by
    // that frame's time, as it would on a device.
    engine.addHook(FramePhase::Input, [this, &engine] { update(engine.time().unscaledDeltaTime); });
}

AudioService::~AudioService() = default;

AudioService& AudioService::get() {
    return Engine::current().service<AudioService>();
}

void AudioService::update(double dt) {
    backend_->update(dt);
    // Until this sweep an ended voice still counts in liveVoices(), though alive() already says
    // false.
    std::erase_if(voices_, [this](const auto& v) { return !backend_->alive(v.second.inBackend); });
}

void AudioService::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must live through the loop, which reads each voice's position and state from
    // it.
    std::unique_ptr<AudioBackend> old = std::move(backend_);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        VoiceStart how;
        how.volume = v.volume * master_;
        how.pitch = v.pitch;
        how.loop = v.loop;
        how.at = old->position(v.inBackend);
        how.paused = v.paused;
        // Read before stop(), after which the voice would no longer count as alive.
        const bool wasAlive = old->alive(v.inBackend);
        old->stop(v.inBackend);
        v.inBackend = wasAlive ? backend_->start(v.clip, how) : 0;
        it = v.inBackend ? std::next(it) : voices_.erase(it);
    }
}

void AudioService::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    // With a voice at 0.5 and the master at 0.4 the backend gets 0.2; the stored 0.5 is untouched,
    // so a master of 1 brings it back.
    for (auto& [id, v] : voices_)
        backend_->setVolume(v.inBackend, v.volume * master_);
}

const AudioService::Voice* AudioService::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AudioService::start(const AudioClipPtr& clip, VoiceStart how) {
    const float own = std::clamp(how.volume, 0.0f, 1.0f);
    how.volume = own * master_;
    const VoiceId inBackend = backend_->start(clip, how);
    // Returns before ++next_, so a failed start uses up no id; the first voice gets 1, leaving 0
    // for "no voice".
    if (!inBackend) return 0;
    voices_.emplace(++next_, Voice{inBackend, own, clip, how.pitch, how.loop, how.paused});
    return next_;
}

void AudioService::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    backend_->stop(it->second.inBackend);
    voices_.erase(it);
}

void AudioService::setPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Recorded here too, for setBackend() to pass on.
    it->second.paused = paused;
    backend_->setPaused(it->second.inBackend, paused);
}

void AudioService::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(it->second.inBackend, it->second.volume * master_);
}

void AudioService::seek(VoiceId voice, double seconds) {
    if (const Voice* v = find(voice)) backend_->seek(v->inBackend, seconds);
}

bool AudioService::alive(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && backend_->alive(v->inBackend);
}

double AudioService::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? backend_->position(v->inBackend) : 0;
}

}  // namespace engine
