#pragma once
// The farm's world draw order (sorting orders of the actors' sorting groups). The ground, the
// basket and the DJ chicken stand below it; the bursts and particles above.
namespace farm::draw {

// Chickens, eggs and drop boxes: one order, so the one standing lower on the field is in front.
inline constexpr int kFieldActors = 0;
// A chicken held by the finger is over every other actor.
inline constexpr int kHeldChicken = 100;
// The drone flies over the field.
inline constexpr int kDrone = 300;

}  // namespace farm::draw
