// Integer sums held at the 32-bit range: a wrapped total would turn a large amount negative.
#pragma once

#include <algorithm>
#include <limits>

namespace engine {

inline int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace engine
