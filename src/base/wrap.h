#pragma once
// 32-bit sums without the undefined behaviour of signed overflow: sums and differences that wrap
// as the machine's registers do, and sums held at the ends of the range, for numbers a script or
// a file gives, where a result past the end means the same to the player as the end itself.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
