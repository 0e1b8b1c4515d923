#pragma once
// The physics layers of the farm's actors and the masks the farm's queries and touches use.
// Layers 0..7 are left to the engine and the interface.
#include <vector>

#include "engine/physics/LayerMask.h"

namespace farm::layers {

inline constexpr int kChicken = 8;       // a chicken's touch collider
inline constexpr int kEgg = 9;           // eggs on the field
inline constexpr int kFloor = 10;        // the egg floor: a swipe may start on bare ground
inline constexpr int kGift = 11;         // drones and drop boxes
inline constexpr int kChickenBody = 12;  // a chicken's solid body: eggs bump off it; never touched
inline constexpr int kFence = 13;  // the egg field's walls: eggs pile against them; never touched

inline constexpr engine::LayerMask kChickenMask = engine::LayerMask::of({kChicken});
inline constexpr engine::LayerMask kEggMask = engine::LayerMask::of({kEgg});
inline constexpr engine::LayerMask kFloorMask = engine::LayerMask::of({kFloor});
inline constexpr engine::LayerMask kGiftMask = engine::LayerMask::of({kGift});
// Every touchable farm actor: what a touch, a drag's drop and a pass-on look for.
inline constexpr engine::LayerMask kMergeLayer = engine::LayerMask::of({kChicken, kEgg, kGift});

// The touch dispatcher's maskArr on the farm. The floor goes first: every mask is tried and the
// last one that finds an actor holds the touch, so an actor under the finger wins over the floor.
inline std::vector<engine::LayerMask> touchMasks() {
    return {kFloorMask, kMergeLayer};
}

}  // namespace farm::layers
