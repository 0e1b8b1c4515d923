#pragma once
// The engine's sound: one backend (silent until a device backend is installed), a master volume,
// and the frame hook that moves every voice on by unscaled time, so a paused or slowed game does
// not bend its sounds.
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

class AudioService {
  public:
    explicit AudioService(Engine& engine);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;
    static AudioService& get();  // of the current engine

    // Null puts the silent backend back. Every live voice moves over to the new backend where it
    // was (the music keeps playing on at its place, a paused voice stays paused), under the same
    // id; one the new backend cannot start ends.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Multiplies every voice's volume (the player's sound setting).
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // ---- voices, used by AudioSource ----
    // The service's own ids, so a voice of a replaced backend never answers for a new one.
    VoiceId start(const AudioClipPtr& clip, VoiceStart how);
    void stop(VoiceId voice);
    void setPaused(VoiceId voice, bool paused);
    void setVolume(VoiceId voice, float volume);
    void seek(VoiceId voice, double seconds);
    bool alive(VoiceId voice) const;
    double position(VoiceId voice) const;  // 0 once it has ended
    int liveVoices() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        VoiceId inBackend;
        float volume;  // before the master volume
        // What starting it again on another backend takes.
        AudioClipPtr clip;
        float pitch;
        bool loop;
        bool paused;
    };
    const Voice* find(VoiceId voice) const;
    void update(double dt);

    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 0;
    float master_ = 1;
};

}  // namespace engine
