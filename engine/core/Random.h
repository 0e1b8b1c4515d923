#pragma once
// The one random source of the game: seedable, so a test run repeats exactly.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends possible (either order of the two ends).
    float range(float min, float max);
    // Uniform float in [0, 1], both ends possible.
    float value();
    std::uint64_t nextU64();

  private:
    std::uint64_t s_[4];
};

}  // namespace engine
