#pragma once
// The template of a pooled egg:
//
//   <egg name>   Egg, dynamic Rigidbody2D (damped, no gravity, upright, able to rest), circle on the Egg layer
//     Model      scaled by the landing pop
//       Shell, Shine ...   one SpriteRenderer per renderer of the kind
//
// Copies start switched off; a laying chicken dresses them with Egg::setData.
#include "data/Tables.h"
#include "engine/core/Prefab.h"

namespace farm {

struct EggPrefab {
    static constexpr float kRadius = 0.28f;  // the pictures are 0.64 x 0.8 units
    static constexpr float kLinearDamping = 3.5f;

    static engine::Prefab of(const data::EggKind& kind);
};

}  // namespace farm
