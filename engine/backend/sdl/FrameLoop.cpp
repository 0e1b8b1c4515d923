#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/sdl/FramePacing.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

bool stopAsked(const LoopOptions& o) {
    return o.stop && *o.stop;
}

// Sleeps on the event queue until the deadline, handling what arrives. Ends early when the
// focus changes (the frame rate changes with it), the window closes or hides.
void sleepUntil(SdlBackend& backend, Clock::time_point deadline, const LoopOptions& o) {
    const bool focused = backend.focused();
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
        const int ms = std::max(1, int((left.count() + 999) / 1000));
        backend.waitEvent(ms);
        if (backend.closed() || backend.hidden() || backend.focused() != focused || stopAsked(o))
            return;
    }
}

}  // namespace

int runLoop(Engine& engine, SdlBackend& backend, const LoopOptions& o) {
    auto last = Clock::now();
    auto next = last;
    int rc = 0;
    for (long long frame = 0;; ++frame) {
        if (stopAsked(o)) break;
        if (o.frames && frame >= *o.frames) break;
        if (!backend.pollEvents()) break;
        // Hidden: no frames at all, only events (the game's clock waits too).
        while (backend.hidden() && !backend.closed() && !stopAsked(o)) {
            backend.waitEvent(250);
            last = next = Clock::now();
        }
        if (backend.closed()) break;
        const auto now = Clock::now();
        float dt = 1.0f / 60.0f;
        if (!o.fixedStep)
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        const bool shoot = !o.screenshot.empty() && o.frames && frame == *o.frames - 1;
        if (shoot) backend.requestScreenshot(o.screenshot);
        const bool focused = backend.focused();
        engine.step(dt);
        if (shoot && !backend.screenshotWritten()) rc = 1;
        if (engine.quitting()) break;
        if (o.fixedStep) continue;
        const auto interval =
            frameInterval(engine.time().targetFrameRate, backend.displayHz(), backend.focused());
        // A change of focus starts the new rate from now.
        next = backend.focused() == focused ? next + interval : Clock::now() + interval;
        const auto after = Clock::now();
        if (next > after)
            sleepUntil(backend, next, o);
        else if (after - next > std::chrono::milliseconds(100))
            next = after;  // far behind (a stall): do not race to catch up
        if (backend.focused() != focused) next = Clock::now();
    }
    if (o.quitAtEnd) engine.quit();
    return rc;
}

}  // namespace engine::sdl
