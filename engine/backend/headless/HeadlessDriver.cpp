/*
 * Scripts an engine frame by frame by injecting input and then stepping with the fixed time step.
 * The larger gestures are built from press, moveTo and release, each of which runs its own frame,
 * so the phases of a touch never share one.
 */
#include "engine/backend/headless/HeadlessDriver.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

HeadlessDriver::HeadlessDriver(Engine& engine, float dt) : engine_(engine), dt_(dt) {
    engine_.service<Input>();
    engine_.service<RenderService>();
}

Input& HeadlessDriver::input() {
    return engine_.service<Input>();
}

void HeadlessDriver::step(int frames) {
    engine_.stepFrames(frames, dt_);
}

void HeadlessDriver::press(Vec2 p) {
    input().injectTouch(TouchPhase::Began, p);
    step();
}

void HeadlessDriver::moveTo(Vec2 p) {
    input().injectTouch(TouchPhase::Moved, p);
    step();
}

void HeadlessDriver::release(Vec2 p) {
    input().injectTouch(TouchPhase::Ended, p);
    step();
}

void HeadlessDriver::tap(Vec2 p) {
    press(p);
    release(p);
}

void HeadlessDriver::drag(Vec2 from, Vec2 to, int moveFrames) {
    press(from);
    // Counts from 1 so that the last move lands on the target: from x 0 to 100 in 10 moves gives
    // 10, 20, up to 100. With the press and release that takes 12 frames.
    for (int i = 1; i <= moveFrames; ++i)
        moveTo(from + (to - from) * (float(i) / float(moveFrames)));
    release(to);
}

void HeadlessDriver::tapWorld(Vec3 world) {
    Camera* cam = Camera::main();
    // Without a main camera the tap lands in the middle of the screen.
    tap(cam ? cam->worldToScreen(world) : Vec2{kScreenSize.x / 2, kScreenSize.y / 2});
}

void HeadlessDriver::pressBack() {
    input().injectKey(Key::Back);
    step();
}

void HeadlessDriver::type(const std::string& utf8) {
    input().injectText(utf8);
    step();
}

const DrawList& HeadlessDriver::drawList() {
    return engine_.service<RenderService>().drawList();
}

}  // namespace engine
