#pragma once
// Easing curves: how a tween's progress p (0..1 of its duration) maps onto the way from its start
// value to its end value. Every curve gives exactly 0 at p = 0 and 1 at p = 1; Back overshoots
// in between.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

// p is clamped to [0, 1].
float ease(Ease curve, float p);

}  // namespace engine
