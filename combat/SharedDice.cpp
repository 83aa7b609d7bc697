/*
 * Turns a seed and a position into one value by replaying the generator from its start; the
 * instance methods hand their current nonce to the static ones and then step it, integers and
 * reals sharing one count.
 */
#include "combat/SharedDice.h"

#include "engine/random/Random.h"

#include <algorithm>

namespace {
template <class T, class Draw> T NthDraw(std::int32_t seed, int count, Draw draw) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(seed);
    T value{};
    // Nonce 3 draws three times and keeps the third value; a count of 0 or less still draws once,
    // so nonces 0 and 1 give the same value.
    for (int i = 0; i < std::max(1, count); ++i) {
        value = draw();
    }
    engine::Random::SetState(saved);
    return value;
}
} // namespace

int SharedDice::IntegerAt(std::int32_t seed, int nonce, int min, int max) {
    return NthDraw<int>(seed, nonce, [min, max] { return engine::Random::Range(min, max); });
}

float SharedDice::RealAt(std::int32_t seed, int nonce, float min, float max) {
    return NthDraw<float>(seed, nonce, [min, max] { return engine::Random::Range(min, max); });
}

int SharedDice::Integer(std::string_view, int min, int max) {
    return IntegerAt(seed_, nonce_++, min, max);
}

float SharedDice::Real(std::string_view, float min, float max) {
    return RealAt(seed_, nonce_++, min, max);
}
