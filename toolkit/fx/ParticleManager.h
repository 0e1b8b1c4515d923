#pragma once
// The effects manager: bursts, the merge-candidate rings, floating egg counts and flying icons.
// Every effect is a pooled PoolChild item, switched off instead of destroyed; callers decide when
// an effect plays.
//
// World effects go under the manager's own object. Interface effects (upgrade bursts, flying
// icons, and the egg counts when no text parent is set) go under "FxCanvas", a canvas child of
// the manager drawn above every screen, so a burst on a menu button or a coin flying to the gold
// counter is never hidden behind a panel. Canvases share the camera's world frame, so every
// position here is a world position.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "toolkit/fx/EffectTemplates.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/singleton/Singleton.h"

namespace toolkit {

class ParticleManager : public SingletonSetting<ParticleManager> {
  public:
    using EffectPool = PoolingSystemComponent<PoolChild>;

    static constexpr int kThrowMax = 20;             // icons per throw, whatever is asked
    static constexpr float kThrowGap = 0.03f;        // seconds between two icons leaving
    static constexpr int kCanvasSortingOrder = 100;  // FxCanvas, above the game's screens

    // Templates (the game's own looks unless a scene sets others) and their pools.
    engine::Prefab mergeTemplate = EffectTemplates::mergeBurst();
    EffectPool mergePool;
    engine::Prefab upgradeTemplate = EffectTemplates::upgradeBurst();
    EffectPool upgradePool;
    engine::Prefab chickenCreateTemplate = EffectTemplates::chickenCreateBurst();
    EffectPool chickenCreatePool;
    engine::Prefab chickenSelectTemplate = EffectTemplates::chickenSelectRing();
    EffectPool chickenSelectPool;
    engine::Prefab coinThrowTemplate = EffectTemplates::coinThrowIcon();
    EffectPool coinThrowPool;
    engine::Prefab eggThrowTemplate = EffectTemplates::eggThrowIcon();
    EffectPool eggThrowPool;
    engine::Prefab rareThrowTemplate = EffectTemplates::rareThrowIcon();
    EffectPool rareThrowPool;
    engine::Prefab eggTextTemplate = EffectTemplates::eggText();
    EffectPool eggTextPool;
    // Its transform parents the floating egg counts (on the interface); unset: FxCanvas.
    engine::Ref<engine::GameObject> eggTextParentTran;

    void mergeParticleCall(engine::Vec3 position);
    void chickenCreateParticleCall(engine::Vec3 position);
    // Follows the target (a button) while it lives.
    void upgradeParticleCall(engine::Transform* targetTran);
    // One ring per chicken: a second call replaces the first.
    void chickenSelectParticleCall(engine::Transform* targetTran);
    void chickenSelectOff(engine::Transform* targetTran);
    // The ring on the chicken while it is on (each ring's targetTran names its chicken).
    PoolChild* selectRing(const engine::Transform& chicken) const;
    void eggTextParticleCall(engine::Vec3 position, const std::string& text);
    // min(count, 20) icons leave the start 0.03 s apart, each flying for `time` seconds to the
    // end; all vanish together 0.03 s after the last one lands. Both ends are followed.
    void coinThrowEffectCall(int count, float time, engine::Transform* startTran,
                             engine::Transform* endTran);
    void eggThrowEffectCall(int count, float time, engine::Transform* startTran,
                            engine::Transform* endTran);
    void rareThrowEffectCall(int count, float time, engine::Transform* startTran,
                             engine::Transform* endTran);

    // The canvas of the interface effects, made on first use.
    engine::Transform& effectCanvas();

  private:
    PoolChild* place(EffectPool& pool, const engine::Prefab& prefab, engine::Vec3 position);
    void throwEffect(EffectPool& pool, const engine::Prefab& prefab, int count, float time,
                     engine::Transform* startTran, engine::Transform* endTran);
    engine::Routine throwRoutine(std::vector<engine::Ref<engine::GameObject>> items, float time,
                                 engine::Ref<engine::GameObject> start,
                                 engine::Ref<engine::GameObject> end);

    engine::Ref<engine::GameObject> effectCanvas_;
};

}  // namespace toolkit
