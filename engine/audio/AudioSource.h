#pragma once
// Plays a clip from any object. The sound stops when the object is deactivated, the source
// disabled or destroyed; a paused sound stays paused through that and can be resumed after.
// loop and pitch are taken when play() starts the sound (the mixer cannot change them mid-way);
// volume and mute act at once, and a muted sound keeps running silently.
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr clip);  // another clip stops the current sound
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // -3..3: speed and pitch together; negative plays backwards
    // Plays each time the source becomes active and enabled (objects of a scene or a pool).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void play();  // from the start (or from setTime), also when already playing or paused
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;  // false while paused
    bool isPaused() const;

    // Seconds into the clip; 0 once stopped or ended.
    double time() const;
    // Seeks the sound, or sets where the next play() starts.
    void setTime(double seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    AudioService* service() const;  // null when no sound was ever started in this engine
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
    void release();

    AudioClipPtr clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool playOnAwake_ = false;
    VoiceId voice_ = 0;
    bool paused_ = false;
    double startAt_ = 0;
};

}  // namespace engine
