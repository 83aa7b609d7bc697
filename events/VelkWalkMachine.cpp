/*
 * Serves a list of strings one at a time as a loop: peeking leaves the cursor alone, popping
 * advances it and wraps.
 */
#include "events/VelkWalkMachine.h"

#include <utility>

VelkWalkMachine::VelkWalkMachine(std::vector<std::string> path) : path(std::move(path)) {}

const std::string& VelkWalkMachine::PeekNextStep() const {
    return path[static_cast<std::size_t>(index)];
}

std::string VelkWalkMachine::PopNextStep() {
    std::string step = path[static_cast<std::size_t>(index)];
    ++index;
    if (index >= static_cast<int>(path.size())) {
        index = 0;
    }
    return step;
}
