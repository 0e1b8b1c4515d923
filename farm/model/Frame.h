#pragma once
// One frame of the farm's model: what it reads of the field and what it asks of the scene.
#include "farm/model/Buffs.h"
#include "farm/model/Gifts.h"

namespace farm {

// What the field shows that the model's frame needs: counted by the scene's parts.
struct FieldCensus {
    int chickensOnField = 0;  // chicken actors on the field (a merge under way shows both)
    int boxesOut = 0;         // drop boxes lying on the field
    bool droneOut = false;    // the drone is flying
};

// What one frame of the model asks of the scene.
struct FrameStep {
    BuffStep buffs;
    GiftsDue gifts;
};

}  // namespace farm
