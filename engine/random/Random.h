// The game's one shared pseudo-random generator (xoshiro128**), identical on every build.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Every draw advances the generator by exactly one step, whatever the arguments, so callers that replay
// "the n-th value" from a saved state get the same number on every machine. The core is integer-only;
// reals are derived from the top 24 bits of one step (see Value). Main thread only: the state is shared.
class Random {
public:
    struct State {
        std::array<std::uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    // Seeds the generator from one integer (the four words are a hash of seed + k * 0x9e3779b9, k = 1..4).
    // Until the first call a process draws from an unpredictable seed.
    static void InitState(std::int32_t seed);
    // The full state, to put aside and restore with SetState (the same draws follow).
    static State GetState();
    static void SetState(const State& state);

    // An integer in [min, max): min + ((step * (max - min)) >> 32) in 64-bit arithmetic; the upper bound is
    // excluded, and the result is min when the range is empty (max <= min).
    static int Range(int min, int max);
    // A real in [min, max]: both ends can occur. With min > max the result lies in [max, min].
    static float Range(float min, float max);
    // A real in [0, 1], both ends included: (step >> 8) / 16777215.
    static float Value();
};

} // namespace engine
