#pragma once
// Runs an engine without a window: fixed time steps, scripted touches and keys, and a draw list
// kept for inspection (no pixels). For tests and the simulator.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"

namespace engine {

class Engine;

class HeadlessDriver {
  public:
    explicit HeadlessDriver(Engine& engine, float dt = 1.0f / 60.0f);

    Engine& engine() { return engine_; }
    Input& input();
    void step(int frames = 1);

    // Each action injects its events and runs the frames it takes.
    void press(Vec2 screen);                             // one frame
    void moveTo(Vec2 screen);                            // one frame
    void release(Vec2 screen);                           // one frame
    void tap(Vec2 screen);                               // press, then release on the next frame
    void drag(Vec2 from, Vec2 to, int moveFrames = 10);  // press, moves, release
    void tapWorld(Vec3 world);                           // through the main camera
    void pressBack();
    void type(const std::string& utf8);

    // The last frame's draw list.
    const DrawList& drawList();

  private:
    Engine& engine_;
    float dt_;
};

}  // namespace engine
