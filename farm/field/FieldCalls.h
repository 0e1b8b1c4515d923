#pragma once
// Small calls the field's actors share: their sounds and the laying interval after the speed
// upgrade. Every manager may be missing (a test scene, a scene being torn down); what it would
// have done is then skipped.
#include <algorithm>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "farm/skills/SkillManager.h"
#include "toolkit/sound/SoundManager.h"

namespace farm::fieldcalls {

inline constexpr const char* kSoundBank = "SoundBank";

inline void playSound(std::string_view audioTag) {
    if (toolkit::SoundManager* sound = toolkit::SoundManager::Existing())
        sound->callSound(kSoundBank, audioTag);
}

// The laying interval shortened by the laying-speed upgrade. A fraction outside 0..1 (a table
// without that level) counts as no upgrade rather than a negative or doubled interval.
inline float shortenedInterval(float eggSpawnTime) {
    float fraction = 0;
    if (const SkillManager* skills = SkillManager::Existing())
        fraction = skills->getOutEggSpeedPassive(0);
    if (!(fraction >= 0 && fraction < 1)) fraction = 0;
    return eggSpawnTime - eggSpawnTime * fraction;
}

// The transform a reference names, whether it holds the transform or its object.
template <class R>
engine::Transform* tranOf(const R& ref) {
    auto* p = ref.get();
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(p)>>,
                                 engine::Transform>)
        return p;
    else
        return p && !p->destroying() ? &p->transform() : nullptr;
}

}  // namespace farm::fieldcalls
