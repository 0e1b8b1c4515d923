#pragma once
// Routines: C++20 coroutines that run across frames on a component.
//
//   Routine blink(Thing* t) {
//       co_await seconds(0.5f);   // scaled time
//       co_await nextFrame();
//       co_await until([&] { return t->ready; });
//       co_await endOfFrame();    // after the frame is drawn
//   }
//   component->startRoutine(blink(this));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;        // Seconds: scaled time to reach; SecondsRealtime: unscaled time
    std::int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> pred;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;  // rethrown by the scheduler once the frame is freed
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

namespace detail {
// Filled in by the waits below; the scheduler reads it after each suspension.
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
RoutineWait makeWait(WaitKind kind, double arg);
}  // namespace detail

// Resume at the next frame, after the updates.
inline detail::WaitAwaiter nextFrame() {
    return {detail::makeWait(WaitKind::NextFrame, 0)};
}
// Resume once this many seconds of scaled time have passed (at least one frame).
inline detail::WaitAwaiter seconds(float s) {
    return {detail::makeWait(WaitKind::Seconds, s)};
}
// The same in real (unscaled) time.
inline detail::WaitAwaiter secondsRealtime(float s) {
    return {detail::makeWait(WaitKind::SecondsRealtime, s)};
}
// Resume at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() {
    return {detail::makeWait(WaitKind::EndOfFrame, 0)};
}
// Resume at the first frame (from the next on) in which the predicate holds.
inline detail::WaitAwaiter until(std::function<bool()> pred) {
    auto w = detail::makeWait(WaitKind::Until, 0);
    w.pred = std::move(pred);
    return {std::move(w)};
}

}  // namespace engine
