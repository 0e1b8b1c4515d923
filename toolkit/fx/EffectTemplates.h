#pragma once
// The game's effect templates. Each copy starts switched off
// with a PoolChild on its root, so the effects manager can pool it, place it and switch it on.
//
// World effects (merge, new chicken, merge-candidate ring) draw as sprites among the chickens.
// Interface effects (upgrade burst, flying icons, floating egg count) are meant for a canvas:
// their particles and icons are images, drawn above the widgets.
#include "engine/core/Prefab.h"

namespace toolkit {

namespace fxsprite {
inline constexpr const char* kSparkle = "Fx/fx_sparkle";
inline constexpr const char* kStar = "Fx/fx_star";
inline constexpr const char* kPuff = "Fx/fx_puff";
inline constexpr const char* kRing = "Fx/fx_ring";
inline constexpr const char* kCoin = "Fx/fx_coin";
inline constexpr const char* kEgg = "Fx/fx_egg";
inline constexpr const char* kGem = "Fx/fx_gem";
}  // namespace fxsprite

struct EffectTemplates {
    // Draw order of the world effects: bursts above the chickens (0..10), the ring below them
    // and above the field.
    static constexpr int kBurstSortingOrder = 30;
    static constexpr int kRingSortingOrder = -10;

    static constexpr float kMergeLife = 1.2f;  // seconds until a burst switches itself off
    static constexpr float kChickenCreateLife = 1.0f;
    static constexpr float kUpgradeLife = 1.0f;
    static constexpr float kEggTextLife = 0.9f;

    static engine::Prefab mergeBurst();          // golden stars and sparkles
    static engine::Prefab chickenCreateBurst();  // white puffs and sparkles
    static engine::Prefab upgradeBurst();        // sparkles rising (canvas)
    static engine::Prefab chickenSelectRing();   // pulsing ring under a chicken, no time limit
    static engine::Prefab coinThrowIcon();       // canvas
    static engine::Prefab eggThrowIcon();        // canvas
    static engine::Prefab rareThrowIcon();       // canvas
    static engine::Prefab eggText();             // "+12" rising and fading (canvas)
};

}  // namespace toolkit
