#pragma once
// The game scene's screens: the popup manager with its dimmed background, the toast, the reward
// popups, the VIP offer, the rating request and the buyer list column. Call it after
// buildFarmScene on the same scene; it adds canvases of its own above the head-up display.
//
// The popups register with the ad bridge when the scene wakes, so the bridge must wake before
// them: if the scene holds no AdSystem yet, one is placed here, ahead of the screens.
#include "engine/core/Scene.h"

namespace app {

void buildFarmUi(engine::Scene& scene);

}  // namespace app
