#pragma once
// Amount arithmetic that sticks at the ends of its type instead of wrapping around: a farm that
// has earned "too much" keeps the most it can hold rather than turning negative.
#include <cmath>
#include <cstdint>
#include <limits>

namespace farm {

template <class T>
constexpr T satAdd(T a, T b) {
    T out{};
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

template <class T>
constexpr T satSub(T a, T b) {
    T out{};
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

template <class T>
constexpr T satMul(T a, T b) {
    T out{};
    if (__builtin_mul_overflow(a, b, &out))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return out;
}

// A wide value cut into the range of T.
template <class T, class W>
constexpr T clampTo(W v) {
    if (v > static_cast<W>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (v < static_cast<W>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

// A design-data float truncated toward zero; values beyond int range stick at its ends and NaN
// reads as 0 (a plain cast of those is undefined).
inline std::int32_t truncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace farm
