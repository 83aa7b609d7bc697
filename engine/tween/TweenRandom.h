// The tweens' own small deterministic generator, so shakes never move the game's shared random sequence.
#pragma once

#include <cstdint>

namespace engine {

class TweenRandom {
public:
    void Reset() { state_ = kSeed; }
    std::uint32_t Next();
    // Uniform in [min, max).
    float Range(float min, float max);

private:
    static constexpr std::uint32_t kSeed = 0x2545F491u;
    std::uint32_t state_ = kSeed;
};

} // namespace engine
