#pragma once
// The fence round the egg field: four solid walls just outside the box that eggs are kept in
// (field::kEggMin..kEggMax), so eggs pushed about pile against it in the simulation itself.
// Egg::update still brings back an egg that ends up outside; with the walls that is rare, and
// a lying egg is never moved by code just to be put where it already nearly is.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace farm {

engine::GameObject* buildEggFence(engine::Transform* parent = nullptr);

}  // namespace farm
