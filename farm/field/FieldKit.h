#pragma once
// The scene's services a field actor uses: its sounds, its effects, the touch input, the
// laying-speed upgrade and the field's pools. The scene builder sets one on the spawners and the
// drone; they hand it to every actor they place (a chicken to the eggs it lays and to the chicken
// its merge makes), beside the controller's side of the field (FieldControl). An actor keeps it
// as handles and never looks a manager or a pool up; an empty handle (a test scene without that
// manager, a scene being torn down) skips what it would have done.
#include <string_view>

#include "engine/core/Object.h"
#include "toolkit/pool/PoolRef.h"

namespace toolkit {
class InputClickSystem2D;
class ParticleManager;
class PoolChild;
class SoundManager;
}  // namespace toolkit

namespace farm {

class DropBoxItem;
class Egg;
class Merge_Chicken;
class SkillManager;

// The field's pools, taken once by the scene builder. A handle reads empty once its pool is
// dropped with the scene (GameManager::ResetInstance); nothing is taken or counted then.
struct FieldPools {
    toolkit::PoolRef<Merge_Chicken> chickens;
    toolkit::PoolRef<Egg> eggs;
    toolkit::PoolRef<DropBoxItem> boxes;
    // The chickens' patrol markers (kept for the process: their items go with each scene).
    toolkit::PoolRef<toolkit::PoolChild> markers;
};

struct FieldKit {
    static constexpr const char* kSoundBank = "SoundBank";

    engine::Ref<toolkit::SoundManager> sounds;
    engine::Ref<toolkit::ParticleManager> effects;
    engine::Ref<toolkit::InputClickSystem2D> input;
    engine::Ref<SkillManager> skills;
    FieldPools pools;

    // One of the field's sounds from the field's bank.
    void playSound(std::string_view audioTag) const;
    // The laying interval shortened by the laying-speed upgrade. A fraction outside 0..1 (a
    // table without that level) counts as no upgrade rather than a negative or doubled interval.
    float shortenedInterval(float eggSpawnTime) const;
};

}  // namespace farm
