// Where a move's deciding draws come from: the game's generator offline, the match's shared dice online,
// a replay's dice on the server. `what` names the draw ("ACCURACY", "VARIANCE", ...).
#pragma once

#include <string_view>

class MoveDice {
public:
    virtual ~MoveDice() = default;
    // An integer in [min, max).
    virtual int Integer(std::string_view what, int min, int max) = 0;
    // A real in [min, max].
    virtual float Real(std::string_view what, float min, float max) = 0;
};
