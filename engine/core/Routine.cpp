/*
 * Stamps a wait with the current frame and, for the two timed kinds, a deadline on the matching
 * clock.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine::detail {

RoutineWait makeWait(WaitKind kind, double arg) {
    RoutineWait w;
    w.kind = kind;
    Engine* e = Engine::tryCurrent();
    if (!e) return w;
    w.frame = e->time().frameCount;
    // At time 10, an arg of 0.5 gives 10.5.
    if (kind == WaitKind::Seconds) w.until = e->time().time + arg;
    if (kind == WaitKind::SecondsRealtime) w.until = e->time().unscaledTime + arg;
    return w;
}

}  // namespace engine::detail
