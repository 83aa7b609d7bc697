// The random draws of the battle, in the order its rules make them. Offline every value comes from the
// game's shared generator; in an online duel the values that decide a move come from the match's shared
// dice at successive nonces, while the same draws of the game's generator are still made, so both
// players' generators stay in step. An observer can watch every draw (tests compare the order).
#pragma once

#include "combat/MoveDice.h"

#include <functional>
#include <string_view>

class BattleMatchLink;

class BattleDice {
public:
    // Called with what was drawn ("NONCE", "ACCURACY", ...), where from ("engine" or "shared") and the value.
    using Observer = std::function<void(std::string_view what, std::string_view from, float value)>;
    static Observer observer;

    // An integer in [min, max) of the game's generator.
    static int Integer(std::string_view what, int min, int max);
    // A real in [min, max] of the game's generator.
    static float Real(std::string_view what, float min, float max);
    // The game's draw, then, online, the shared value at `nonce` (which then moves on by one) in its place.
    static int DecidingInteger(std::string_view what, int min, int max, const BattleMatchLink* online, int& nonce);
    static float DecidingReal(std::string_view what, float min, float max, const BattleMatchLink* online, int& nonce);

    // A move's deciding draws for the resolver, made as above from the move's nonce on.
    class ForMove : public MoveDice {
    public:
        ForMove(const BattleMatchLink* online, int& nonce) : online_(online), nonce_(nonce) {}
        int Integer(std::string_view what, int min, int max) override {
            return DecidingInteger(what, min, max, online_, nonce_);
        }
        float Real(std::string_view what, float min, float max) override {
            return DecidingReal(what, min, max, online_, nonce_);
        }

    private:
        const BattleMatchLink* online_;
        int& nonce_;
    };
};
