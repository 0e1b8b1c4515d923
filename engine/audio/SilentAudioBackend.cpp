/*
 * Plays nothing: each voice is just a clock that start sets up, update moves on by dt and drops
 * once it has ended, after which calls with that id do nothing or answer 0.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

VoiceId SilentAudioBackend::start(const AudioClipPtr& clip, const VoiceStart& how) {
    if (!clip) return 0;
    VoiceClock c;
    c.length = clip->length();
    // The clock only needs speed, not direction: pitch -2 runs at rate 2.
    c.rate = std::fabs(how.pitch);
    c.loop = how.loop;
    c.position = std::clamp(how.at, 0.0, c.length);
    c.paused = how.paused;
    voices_.emplace(++next_, c);
    return next_;
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::seek(VoiceId voice, double seconds) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.position = std::clamp(seconds, 0.0, it->second.length);
}

double SilentAudioBackend::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.position;
}

void SilentAudioBackend::update(double dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.advance(dt);
        // erase answers the next element, since the removed one's iterator can't be stepped.
        it = it->second.ended ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
