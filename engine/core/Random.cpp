#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

// xoshiro256**: fast, and the same sequence on every platform.
std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(nextU64() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(nextU64() >> 40) / 16777215.0f;
}

// Blended from both ends: t = 0 and t = 1 give the ends exactly, a span wider than the float range
// does not overflow, and the clamp keeps rounding in between from stepping past an end.
float Random::range(float min, float max) {
    const float t = value();
    const float v = min * (1.0f - t) + max * t;
    return std::clamp(v, std::fmin(min, max), std::fmax(min, max));
}

}  // namespace engine
