// The keyboard keys of the game for SDL's scancodes (the key's place, whatever the layout prints on it).
#pragma once

#include "engine/input/Key.h"

#include <SDL_scancode.h>

namespace engine {

class SdlKeys {
public:
    // Key::None for keys the game does not read.
    static Key FromScancode(SDL_Scancode scancode);
};

} // namespace engine
