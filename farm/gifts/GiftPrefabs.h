#pragma once
// How the drone and a drop box are put together: their parts, pictures, touch areas and
// animators. The scene builder makes the drone once; the box template is copied by the pool.
#include "data/Tables.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

namespace farm {

class DroneItem;

struct GiftPrefabs {
    static constexpr const char* kDroneController = "Anim/drone.controller.json";
    static constexpr const char* kBoxController = "Anim/drop_box.controller.json";
    static constexpr float kDroneScale = 1.3f;  // its pictures drawn larger than they are
    static constexpr float kDroneTouchRadius = 1.0f;
    static constexpr float kBoxTouchRadius = 0.75f;
    // Drawn over the chickens (held ones lift theirs by 100) and the eggs.
    static constexpr int kDroneSortingOrder = 300;
    static constexpr int kBoxSortingOrder = 50;       // the box's own sprites, inside its group
    static constexpr float kBoxGroundOffset = -0.6f;  // the box's bottom, below its position

    // The drone on the root: its parts under it, hidden until it is sent out.
    static DroneItem* buildDrone(engine::GameObject& root, const data::GiftData::Flight& flight);
    // The drop box template (copies start switched off; the ledger dresses and lands them).
    static engine::Prefab dropBox();
};

}  // namespace farm
