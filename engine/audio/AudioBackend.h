#pragma once
// What plays the sounds: voices started from clips, addressed by id. The AudioService owns one
// backend; the default one is silent but keeps the same states and lengths as a real mixer, so a
// headless run and its tests see sounds start, end and loop exactly as the device would play them.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // never reused; 0 is "no voice"

struct VoiceStart {
    float volume = 1;     // 0..1, mute and master volume already applied
    float pitch = 1;      // playback speed; negative plays backwards; fixed for the voice's life
    bool loop = false;    // fixed for the voice's life too
    double at = 0;        // where to start, seconds into the clip
    bool paused = false;  // starts paused (a paused voice moved onto another backend)
};

// Playback position of one voice, advanced by real seconds. Shared by the backends so they agree
// on when a sound ends.
struct VoiceClock {
    double length = 0;  // seconds of the clip
    double rate = 1;    // |pitch|
    bool loop = false;
    double position = 0;
    bool paused = false;
    bool ended = false;

    void advance(double dt) {
        if (paused || ended) return;
        position += dt * rate;
        if (position < length) return;
        if (loop && length > 0) {
            position = std::fmod(position, length);
        } else {
            position = length;
            ended = true;
        }
    }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // 0 when it could not start.
    virtual VoiceId start(const AudioClipPtr& clip, const VoiceStart& how) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void seek(VoiceId voice, double seconds) = 0;
    // True until the voice ends by itself or is stopped; a paused voice is alive.
    virtual bool alive(VoiceId voice) const = 0;
    virtual double position(VoiceId voice) const = 0;  // seconds into the clip
    // Once per frame with the real seconds since the last frame.
    virtual void update(double dt) = 0;
    // Sample frames the device has mixed since it opened, at its rate: where the sound started
    // now begins in the device's output (within one mix buffer). 0 and 0 without a device.
    virtual long long mixedFrames() const { return 0; }
    virtual int sampleRate() const { return 0; }
};

// Plays nothing; keeps the clocks.
class SilentAudioBackend : public AudioBackend {
  public:
    std::string_view name() const override { return "silent"; }
    VoiceId start(const AudioClipPtr& clip, const VoiceStart& how) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId, float) override {}
    void seek(VoiceId voice, double seconds) override;
    bool alive(VoiceId voice) const override { return voices_.count(voice) != 0; }
    double position(VoiceId voice) const override;
    void update(double dt) override;

  private:
    std::unordered_map<VoiceId, VoiceClock> voices_;
    VoiceId next_ = 0;
};

}  // namespace engine
