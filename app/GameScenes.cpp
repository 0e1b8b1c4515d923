/*
 * Ties each scene's build index to a name and a builder; the game scene places the farm first and
 * its UI after it, while the boot and restart builders hand straight over to their own placers.
 */
#include "app/GameScenes.h"

#include "app/BootScene.h"
#include "app/FarmScene.h"
#include "app/RestartScene.h"
#include "app/UiScene.h"

namespace app {

void buildGameScene(engine::Scene& scene) {
    buildFarmScene(scene);
    buildFarmUi(scene);  // popups, toast and the buyer list above the head-up display
}

void buildBootScene(engine::Scene& scene) {
    placeBootScene(scene);
}

void buildRestartScene(engine::Scene& scene) {
    placeRestartScene(scene);
}

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene(kBootScene, "Boot", buildBootScene);
    scenes.registerScene(kGameScene, "Game", buildGameScene);
    scenes.registerScene(kRestartScene, "Restart", buildRestartScene);
}

}  // namespace app
