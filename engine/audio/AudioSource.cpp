/*
 * Drives at most one voice in the AudioService on behalf of a component. Playing drops the old
 * voice, starts a new one from the current settings and keeps its id; later calls reach the sound
 * through that id. The id can outlive the sound, since nothing resets it when a clip runs out, so
 * the state queries also ask the service whether the voice is still alive.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
    release();
}

// Looks the service up without creating it and accepts having no current engine, which matters
// because the destructor also comes through here.
AudioService* AudioSource::service() const {
    Engine* e = Engine::tryCurrent();
    return e ? e->findService<AudioService>() : nullptr;
}

// Can run repeatedly, as in onDisable, onDestroy and the destructor: once the id is 0 no further
// stop is sent.
void AudioSource::release() {
    if (voice_)
        if (AudioService* s = service()) s->stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    release();
    clip_ = std::move(clip);
    startAt_ = 0;
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    // With no voice the id is 0, which the service never hands out, so the call does nothing.
    if (AudioService* s = service()) s->setVolume(voice_, effectiveVolume());
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioService* s = service()) s->setVolume(voice_, effectiveVolume());
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log().warning("Can not play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    release();
    if (!clip_) return;  // whoever failed to load it has logged
    VoiceStart how;
    how.volume = effectiveVolume();
    how.pitch = pitch_;
    how.loop = loop_;
    how.at = startAt_;
    // The start offset serves one play only: after setTime(2), the first play() starts at 2
    // seconds and the next at 0.
    startAt_ = 0;
    voice_ = AudioService::get().start(clip_, how);
}

void AudioSource::stop() {
    release();
    startAt_ = 0;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    // service() cannot be null here, because isPlaying() has just found it.
    service()->setPaused(voice_, true);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!isPaused()) return;
    service()->setPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (!voice_ || paused_) return false;
    AudioService* s = service();
    return s && s->alive(voice_);
}

bool AudioSource::isPaused() const {
    if (!voice_ || !paused_) return false;
    AudioService* s = service();
    return s && s->alive(voice_);
}

double AudioSource::time() const {
    AudioService* s = service();
    if (voice_ && s && s->alive(voice_)) return s->position(voice_);
    return startAt_;
}

void AudioSource::setTime(double seconds) {
    const double length = clip_ ? clip_->length() : 0;
    seconds = std::clamp(seconds, 0.0, length);
    AudioService* s = service();
    if (voice_ && s && s->alive(voice_))
        s->seek(voice_, seconds);
    else
        startAt_ = seconds;
}

void AudioSource::onEnable() {
    // A paused sound survives onDisable, so playing here would restart it from the beginning.
    if (playOnAwake_ && !isPaused()) play();
}

void AudioSource::onDisable() {
    if (!isPaused()) release();
}

void AudioSource::onDestroy() {
    release();
}

}  // namespace engine
