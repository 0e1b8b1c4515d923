/*
 * Casts a ray from the touch point against the merge layer alone and, through a callback, makes
 * the Merge_Chicken found there the selected object of the input passed in.
 */
#include "farm/gifts/GiftTouch.h"

#include "farm/chicken/Merge_Chicken.h"
#include "farm/field/Layers.h"
#include "toolkit/input/InputClickSystem2D.h"

namespace farm {

void passTouchToChicken(toolkit::InputClickSystem2D* input, engine::Vec2 viewPos) {
    using toolkit::InputClickSystem2D;
    if (!input) return;
    const engine::LayerMask mask = layers::kMergeLayer;
    InputClickSystem2D::clickSelectAction<Merge_Chicken>(
        InputClickSystem2D::clickRay2D(viewPos, mask), {},
        [input](Merge_Chicken& chicken) { input->changeSelectObj(&chicken); });
}

}  // namespace farm
