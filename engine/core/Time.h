#pragma once
// Frame time, advanced by the engine once per frame. Scaled time follows timeScale.
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool neverSleep = false;  // keep the screen awake (a device setting the game asks for)

    void advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDt;
        ++frameCount;
    }
};

}  // namespace engine
