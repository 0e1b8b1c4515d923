/*
 * Carries the two saved mute switches from the model to the sound manager: both at scene start,
 * later just the one that was turned.
 */
#include "farm/controller/SoundSwitches.h"

#include "engine/audio/AudioSource.h"
#include "farm/model/FarmModel.h"
#include "toolkit/sound/SoundManager.h"

namespace farm::soundswitches {

namespace {
toolkit::SoundType typeOf(SoundSwitch sw) {
    return sw == SoundSwitch::Music ? toolkit::SoundType::BGM : toolkit::SoundType::EFFECT;
}
}  // namespace

void applySaved(const FarmModel& m, toolkit::SoundManager* sound, engine::AudioSource* music) {
    if (!sound) return;
    sound->setMute(typeOf(SoundSwitch::Music), m.muted(SoundSwitch::Music));
    sound->setMute(typeOf(SoundSwitch::Effects), m.muted(SoundSwitch::Effects));
    if (music) sound->callSound("SoundBank", "Bgm_basic", *music);
}

void set(FarmModel& m, toolkit::SoundManager* sound, SoundSwitch sw, bool mute) {
    if (!m.setMuted(sw, mute)) return;
    // Reads the model back instead of passing mute on, so the sound manager gets the value the
    // model holds.
    if (sound) sound->setMute(typeOf(sw), m.muted(sw));
}

}  // namespace farm::soundswitches
