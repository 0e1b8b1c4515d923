#pragma once
// The one-off burst shown when the fast-laying buff is bought: its animation ends by calling
// "sunpungEffectEnd", which this relays to the buffs' piece (which hides it). The scene builder
// hands it the buffs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "farm/controller/BuffOffers.h"

namespace farm {

class SunpungEffect : public engine::Component {
  public:
    engine::Ref<BuffOffers> buffs;

    SunpungEffect() {
        registerOperation("sunpungEffectEnd", [this] {
            if (BuffOffers* offers = buffs.get()) offers->effectEnd();
        });
    }
};

}  // namespace farm
