#pragma once
// An empty game scene with the real pictures loaded, for the effects and sprite tests.
#include "engine/render/Sprite.h"
#include "toolkit/ToolkitTestSupport.h"

namespace toolkit_test {

class FxTest : public EngineTest {
  protected:
    // A power of two, so flight times add up exactly.
    static constexpr float kDt = 1.0f / 64.0f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Sprite::setAssetDir(EGGFARM_ASSET_DIR);
        loadScene([](engine::Scene&) {});
        step();  // so the first call of a test sees a frame time
    }
    void step(int frames = 1) { eng().stepFrames(frames, kDt); }
};

}  // namespace toolkit_test
