#include "engine/tween/TweenRandom.h"

namespace engine {

std::uint32_t TweenRandom::Next() {
    // xorshift32: fixed arithmetic, the same sequence on every build.
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float TweenRandom::Range(float min, float max) {
    const float unit = static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); // [0, 1)
    return min + (max - min) * unit;
}

} // namespace engine
