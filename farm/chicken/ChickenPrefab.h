#pragma once
// The template of a pooled chicken, laid out after a chicken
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
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace farm {

class Merge_Chicken;

struct ChickenPrefab {
    static constexpr const char* kControllerPath = "Anim/chicken.controller.json";
    // At a Pivot scale of 1 (a level-1 chick, about 1.8 units from feet to comb, its position
    // the middle of the body); fitToSize scales them with the kind.
    static constexpr float kTouchRadius = 0.75f;
    static constexpr engine::Vec2 kTouchOffset{0, -0.1f};
    static constexpr float kBodyRadius = 0.5f;
    static constexpr engine::Vec2 kBodyOffset{0, -0.45f};
    static constexpr float kGroundOffset = -0.5f;  // the feet (the shadow), below the position
    static constexpr engine::Vec3 kEggSpawnAt{0.1f, -0.75f, 0};
    static constexpr engine::Vec3 kBarAt{0, 1.3f, 0};
    static constexpr int kLayerCount = 11;
    // The part names when a kind gives no part list; also the order of its renderers.
    static constexpr const char* kLayerNames[kLayerCount] = {
        "Shadow", "Legs", "Tail", "Body", "Wing", "Head", "Comb", "Beak", "Eye", "Face", "Prop"};

    static engine::Prefab of(const data::ChickenKind& kind);
    // Colliders, egg spawn point and laying bar for a kind drawn `size` times a level-1 chick.
    static void fitToSize(Merge_Chicken& chicken, float size);

    // The chicken's controller, under the animators' asset root (the game's assets).
    static engine::AnimatorControllerPtr controller();
};

}  // namespace farm
