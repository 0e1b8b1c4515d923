#pragma once
// The boot scene: the logo screen that wipes a first game, checks the version and loads the farm.
#include "engine/core/Scene.h"

namespace app {

void placeBootScene(engine::Scene& scene);

}  // namespace app
