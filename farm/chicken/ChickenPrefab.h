#pragma once
// The template of a pooled chicken, as the editor would have made it, laid out after a chicken
// kind's part list:
//
//   <kind name>      Merge_Chicken, kinematic Rigidbody2D, touch circle (trigger, Chicken layer)
//     Body           body circle (solid, ChickenBody layer): laid eggs bump off it
//       Model        Animator (Anim/chicken.controller.json), animation-event relay
//         Pivot      the kind's size
//           Shadow .. Prop   one SpriteRenderer per layer
//     EggSpawnPivot  where eggs appear
//     LayingBar      the laying progress
//
// Copies start switched off; the spawner dresses them and switches them on.
#include "data/Tables.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"

namespace farm {

struct ChickenPrefab {
    static constexpr const char* kControllerPath = "Anim/chicken.controller.json";
    static constexpr float kTouchRadius = 0.5f;
    static constexpr float kBodyRadius = 0.3f;
    static constexpr int kLayerCount = 11;
    // The part names when a kind gives no part list; also the order of its renderers.
    static constexpr const char* kLayerNames[kLayerCount] = {
        "Shadow", "Legs", "Tail", "Body", "Wing", "Head", "Comb", "Beak", "Eye", "Face", "Prop"};

    static engine::Prefab of(const data::ChickenKind& kind);

    // The chicken's controller, from the game's assets even where the animators' asset root was
    // left at its default.
    static engine::AnimatorControllerPtr controller();
    // What the chicken clips animate on sprite renderers ("SpriteRenderer" "sprite"); once.
    static void registerAnimBindings();
};

}  // namespace farm
