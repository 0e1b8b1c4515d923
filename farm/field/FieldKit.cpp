/*
 * Lets actors use the kit's sounds and laying-speed upgrade through handles that may be empty.
 */
#include "farm/field/FieldKit.h"

#include "farm/skills/SkillManager.h"
#include "toolkit/sound/SoundManager.h"

namespace farm {

void FieldKit::playSound(std::string_view audioTag) const {
    if (toolkit::SoundManager* sound = sounds.get()) sound->callSound(kSoundBank, audioTag);
}

float FieldKit::shortenedInterval(float eggSpawnTime) const {
    float fraction = 0;
    if (const SkillManager* upgrades = skills.get()) fraction = upgrades->getOutEggSpeedPassive(0);
    // The negated test also catches NaN; a fraction of 0.25 turns 8 seconds into 6.
    if (!(fraction >= 0 && fraction < 1)) fraction = 0;
    return eggSpawnTime - eggSpawnTime * fraction;
}

}  // namespace farm
