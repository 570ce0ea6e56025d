#pragma once
// 32-bit sums held at the ends of the range rather than overflowing: for numbers a script or a
// file gives, where a result past the end means the same to the player as the end itself.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
