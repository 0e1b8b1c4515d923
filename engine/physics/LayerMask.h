#pragma once
// A set of object layers (0..31) for physics queries.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            if (l >= 0 && l < 32) m.bits |= std::uint32_t{1} << l;
        return m;
    }
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {}; }

    // Layers outside 0..31 are in no mask, not even all().
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
