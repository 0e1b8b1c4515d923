#pragma once
// The one-off burst shown when the fast-laying buff is bought: its animation ends by calling
// "sunpungEffectEnd", which this relays to the farm controller (which hides it).
#include "engine/core/Component.h"
#include "farm/controller/GameManager.h"

namespace farm {

class SunpungEffect : public engine::Component {
  public:
    SunpungEffect() {
        registerOperation("sunpungEffectEnd", [] {
            if (GameManager* gm = GameManager::Existing()) gm->sunpungEffectEnd();
        });
    }
};

}  // namespace farm
