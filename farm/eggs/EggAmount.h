#pragma once
// How many eggs one laid egg of a kind is worth right now: its base amount plus the egg-amount
// upgrade. An egg keeps this worth from the moment it is laid.
#include "data/Tables.h"

namespace farm {

// The base amount alone while no upgrade manager stands in the scene.
int eggAmountCalc(const data::EggKind& egg);

}  // namespace farm
