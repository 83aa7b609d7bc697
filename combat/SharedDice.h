// The dice both players of a duel share: the n-th draw of the game's generator seeded with the match's
// shared seed. Each draw starts from the seed again and the game's generator is put back afterwards, so
// the local game, its opponent and the server's replay read the same value for the same nonce.
#pragma once

#include "combat/MoveDice.h"

#include <cstdint>

class SharedDice : public MoveDice {
public:
    // Draws from `nonce` on, one nonce per draw.
    SharedDice(std::int32_t seed, int nonce) : seed_(seed), nonce_(nonce) {}

    // The `nonce`-th draw (at least the first) of the generator seeded with `seed`.
    static int IntegerAt(std::int32_t seed, int nonce, int min, int max);
    static float RealAt(std::int32_t seed, int nonce, float min, float max);

    int Integer(std::string_view what, int min, int max) override;
    float Real(std::string_view what, float min, float max) override;

private:
    std::int32_t seed_;
    int nonce_;
};
