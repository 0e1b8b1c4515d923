#pragma once
// The game's scenes by build index, and the builders that place their objects.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;
inline constexpr int kRestartScene = 2;

// The game's name, on the window and the boot screen.
inline constexpr const char* kGameTitle = "달걀 농장";

void registerScenes(engine::SceneManager& scenes);

// The logo, the first-run wipe, the version check, then the farm.
void buildBootScene(engine::Scene& scene);
// The farm: its managers in an order in which each set-up finds what it reads.
void buildGameScene(engine::Scene& scene);
// Only loads the game scene again (the reset of the saved game passes through it).
void buildRestartScene(engine::Scene& scene);

}  // namespace app
