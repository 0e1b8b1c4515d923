#pragma once
// The two sound switches of the options menu: the model saves them (one commit each), and the
// sound manager follows what was saved.
#include "farm/model/FarmBooks.h"

namespace engine {
class AudioSource;
}

namespace farm {

class FarmModel;

namespace soundswitches {

// At the game scene's start: the saved switches applied, the music started on its source.
void applySaved(const FarmModel& m, engine::AudioSource* music);
// A switch turned: saved first; the sound follows only what was saved.
void set(FarmModel& m, SoundSwitch sw, bool mute);

}  // namespace soundswitches

}  // namespace farm
