#pragma once
// The design values the farm is played with: the buyers' waits the game chose and the gifts'
// waits from the design data (GiftData.json). The game scene starts the farm's model with them,
// and so does the balance simulator (tools/balance), so both play the same farm.
#include "farm/model/FarmModel.h"

namespace farm {

// Buyers come every 8 to 20 s; a VIP waits a minute or two to arrive.
inline constexpr engine::Vec2 kBuyerCreateTime{8, 20};
inline constexpr engine::Vec2 kBuyerVipCreateTime{60, 120};

// The model's defaults with the values above and the shipped gift waits (the defaults where the
// gift file cannot be read).
FarmRules shippedRules();

}  // namespace farm
