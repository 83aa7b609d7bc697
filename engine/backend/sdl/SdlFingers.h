// Screen fingers from SDL's touch events, given the small ids the game reads (1 and up, lowest free first).
#pragma once

#include <SDL_events.h>
#include <cstdint>
#include <map>

namespace engine {

class SdlFingers {
public:
    // Feeds a finger event into Input; false for other events.
    bool Handle(const SDL_Event& event);
    // Forgets every finger (Input is released separately).
    void Clear() { ids_.clear(); }

private:
    int IdFor(SDL_FingerID finger, bool down);

    std::map<SDL_FingerID, int> ids_;
};

} // namespace engine
