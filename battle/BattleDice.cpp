/*
 * Each draw here is taken, reported to the observer and returned. The deciding draws build on the
 * plain ones, so an online draw reports twice under the same name: first the engine value, which
 * is dropped, then the shared value, which is returned.
 */
#include "battle/BattleDice.h"

#include "battle/BattleMatchLink.h"
#include "engine/random/Random.h"

BattleDice::Observer BattleDice::observer;

namespace {
void Report(std::string_view what, std::string_view from, float value) {
    // Calling an empty std::function throws, so with no observer installed the draw goes
    // unreported.
    if (BattleDice::observer) {
        BattleDice::observer(what, from, value);
    }
}
} // namespace

int BattleDice::Integer(std::string_view what, int min, int max) {
    const int value = engine::Random::Range(min, max);
    Report(what, "engine", static_cast<float>(value));
    return value;
}

float BattleDice::Real(std::string_view what, float min, float max) {
    const float value = engine::Random::Range(min, max);
    Report(what, "engine", value);
    return value;
}

int BattleDice::DecidingInteger(std::string_view what, int min, int max, const BattleMatchLink* online, int& nonce) {
    int value = Integer(what, min, max);
    if (online) {
        value = online->GenerateRandomInteger(min, max, nonce);
        // With a nonce of 4, the value at 4 is returned and the caller's variable becomes 5;
        // offline it stays at 4.
        nonce += 1;
        Report(what, "shared", static_cast<float>(value));
    }
    return value;
}

float BattleDice::DecidingReal(std::string_view what, float min, float max, const BattleMatchLink* online, int& nonce) {
    float value = Real(what, min, max);
    if (online) {
        value = online->GenerateRandomFloat(min, max, nonce);
        nonce += 1;
        Report(what, "shared", value);
    }
    return value;
}
