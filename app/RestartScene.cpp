/*
 * Fills the restart scene with one object whose component, once started, asks the scene manager to
 * load the farm scene.
 */
#include "app/RestartScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace app {

void RestartSceneLoader::start() {
    engine::Engine::current().scenes().loadScene(kGameSceneIndex);
}

void placeRestartScene(engine::Scene& scene) {
    engine::GameObject::create("RestartSceneLoader", scene)->addComponent<RestartSceneLoader>();
}

}  // namespace app
