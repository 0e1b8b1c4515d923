#pragma once
// The two sound switches of the options menu: the model saves them (one commit each), and the
// sound manager follows what was saved.
#include "farm/model/FarmBooks.h"

namespace engine {
class AudioSource;
}

namespace toolkit {
class SoundManager;
}

namespace farm {

class FarmModel;

namespace soundswitches {

// At the game scene's start: the saved switches applied to the scene's sound manager (none: no
// sound to follow them), the music started on its source.
void applySaved(const FarmModel& m, toolkit::SoundManager* sound, engine::AudioSource* music);
// A switch turned: saved first; the sound follows only what was saved.
void set(FarmModel& m, toolkit::SoundManager* sound, SoundSwitch sw, bool mute);

}  // namespace soundswitches

}  // namespace farm
