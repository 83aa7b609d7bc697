// Game controllers through SDL's game-controller API: pads plugged in (also those present at start) take the
// lowest free slot of Input, their buttons and axes are fed to it, and a pad pulled out frees its slot.
#pragma once

#include "engine/input/Input.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <array>

namespace engine {

class SdlGamepads {
public:
    // Starts SDL's game-controller subsystem; without it (logged) no pad is ever seen.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Feeds a controller event into Input; false for other events.
    bool Handle(const SDL_Event& event);

private:
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    int SlotOf(SDL_JoystickID id) const;

    bool started_ = false;
    std::array<SDL_GameController*, Input::kMaxGamepads> pads_{};
};

} // namespace engine
