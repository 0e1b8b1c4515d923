#pragma once
// A touch on a gift that does not take it (an emptied drone, an opening box, a box on a full
// field) goes on to the first chicken under the finger, as if the gift were not there.
#include "engine/core/Math.h"

namespace toolkit {
class InputClickSystem2D;
}

namespace farm {

// `input` is the scene's touch input the gift was handed; null: the touch goes nowhere.
void passTouchToChicken(toolkit::InputClickSystem2D* input, engine::Vec2 viewPos);

}  // namespace farm
