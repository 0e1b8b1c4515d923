#pragma once
// The restart scene: it only sends the player back to the farm. A reset of the saved game passes
// through it, so the farm is built anew from the emptied save.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace app {

class RestartSceneLoader : public engine::Component {
  public:
    static constexpr int kGameSceneIndex = 1;
    // The first frame, not awake: the scene switch must not start while this scene is built.
    void start() override;
};

// The restart scene's only object.
void placeRestartScene(engine::Scene& scene);

}  // namespace app
