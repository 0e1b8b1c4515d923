#pragma once
// Makes the drawing components animatable: clips can recolour, fade, swap the sprite, flip or
// switch SpriteRenderer, Image and Text. Runs once per process; called when drawing starts.
namespace engine {

void registerRenderAnimBindings();

}  // namespace engine
