// The online match between the local player and one opponent. Only the single match object exists so far;
// the lobby fills it when a match is found.
#pragma once

#include <memory>

class VelkOnlineMatch {
public:
    // The single match object; made once at start-up.
    static std::shared_ptr<VelkOnlineMatch> instance;

    // Creates `instance` when there is none.
    static void Setup();
};
