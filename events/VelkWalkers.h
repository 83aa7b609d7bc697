// The built-in walk paths of walking NPCs: ids 1 to 42, each a loop of step strings ("WALK,LEFT",
// "RUN,UP", "TURN,DOWN", "WAIT,3.0", "ANIM-JUMP") that ends where it began.
#pragma once

#include <string>
#include <vector>

class VelkWalkers {
public:
    VelkWalkers() = delete;

    static constexpr int pathCount = 42;

    // A new list of the steps of path `id`; empty for an id without a path.
    static std::vector<std::string> GetPath(int id);
};
