// xoshiro128** (Blackman and Vigna): 32-bit integer steps only, so every build draws the same numbers.
#include "engine/random/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

// The 32-bit finaliser of MurmurHash3: a bijection, so four consecutive inputs never all map to zero
// and a seed can never put the generator into its stuck all-zero state.
std::uint32_t Mix(std::uint32_t z) {
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

Random::State Seeded(std::uint32_t seed) {
    Random::State state;
    std::uint32_t x = seed;
    for (std::uint32_t& word : state.words) {
        x += 0x9e3779b9u;
        word = Mix(x);
    }
    return state;
}

// Like the platform's generator, a process starts from an unpredictable seed; tests and replays call
// InitState with a named seed before they draw.
Random::State& SharedState() {
    static Random::State state = Seeded(std::random_device{}());
    return state;
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t Step() {
    std::array<std::uint32_t, 4>& s = SharedState().words;
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

} // namespace

void Random::InitState(std::int32_t seed) {
    SharedState() = Seeded(static_cast<std::uint32_t>(seed));
}

Random::State Random::GetState() {
    return SharedState();
}

void Random::SetState(const State& state) {
    SharedState() = state;
}

int Random::Range(int min, int max) {
    const std::uint32_t draw = Step();
    if (max <= min) {
        return min;
    }
    // Scale the 32-bit draw onto the span with a 64-bit multiply: one step per draw, no rejection loop.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t offset = (static_cast<std::uint64_t>(draw) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    return static_cast<float>(Step() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float result = min + (max - min) * Value();
    // The last rounding may overshoot the far end by one unit in the last place.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

} // namespace engine
