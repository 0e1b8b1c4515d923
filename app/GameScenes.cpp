#include "app/GameScenes.h"

#include "app/FarmScene.h"
#include "app/RestartScene.h"

namespace app {

void buildGameScene(engine::Scene& scene) { buildFarmScene(scene); }

void buildRestartScene(engine::Scene& scene) { placeRestartScene(scene); }

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene(kGameScene, "Game", buildGameScene);
    scenes.registerScene(kRestartScene, "Restart", buildRestartScene);
}

}  // namespace app
