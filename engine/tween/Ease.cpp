/*
 * Computes eased progress from linear progress, with one closed formula per curve and no stored
 * state. ease() settles everything outside the open range 0 to 1 first, so the formulas and the
 * piecewise outBounce() see only values strictly inside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;  // about a 10% overshoot

// Four parabolas of equal steepness n, each shifted to its own low point and lifted to meet its
// neighbour at 1. At p = 1 / d the first ends on n / (d * d) = 1, and the second starts there as
// 0.25 + 0.75.
float outBounce(float p) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

}  // namespace

float ease(Ease curve, float p) {
    // The ends are exact, so a finished tween sits exactly on its end value.
    if (!(p > 0)) return 0;
    if (p >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case Ease::Linear:
            return p;
        case Ease::InQuad:
            return p * p;
        case Ease::OutQuad:
            return 1 - (1 - p) * (1 - p);
        case Ease::InOutQuad:
            return p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
        case Ease::InCubic:
            return p * p * p;
        case Ease::OutCubic: {
            const float q = 1 - p;
            return 1 - q * q * q;
        }
        case Ease::InOutCubic: {
            if (p < 0.5f) return 4 * p * p * p;
            const float q = 1 - p;
            return 1 - 4 * q * q * q;
        }
        case Ease::InSine:
            return 1 - std::cos(p * pi / 2);
        case Ease::OutSine:
            return std::sin(p * pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(p * pi)) / 2;
        case Ease::InBack:
            // Negative until p reaches kBack / (kBack + 1), about 0.63: p = 0.5 gives about
            // -0.088.
            return p * p * ((kBack + 1) * p - kBack);
        case Ease::OutBack: {
            const float q = p - 1;
            return 1 + q * q * ((kBack + 1) * q + kBack);
        }
        case Ease::OutBounce:
            return outBounce(p);
    }
    return p;
}

}  // namespace engine
