#pragma once
// Floats its object up and fades its graphics out, from the moment it is switched on: the
// floating egg counts. The rise eases out so the number pops up and then hangs; the fade starts
// after fadeDelay. Pooled items start over at every activation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace toolkit {

class RiseAndFade : public engine::Component {
  public:
    float riseHeight = 0.6f;  // world units
    float riseTime = 0.8f;    // seconds
    float fadeDelay = 0.35f;
    float fadeTime = 0.5f;

    float age() const { return age_; }

    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    struct Faded {
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1;  // as authored
    };
    void apply();

    std::vector<Faded> graphics_;
    engine::Vec3 start_;
    float age_ = 0;
};

}  // namespace toolkit
