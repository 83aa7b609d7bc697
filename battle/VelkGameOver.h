// The game-over scene. Only its autosave block exists so far: set by the checkpoint choice, it makes the
// next map load skip its autosave, and every save operation clears it.
#pragma once

class VelkGameOver {
public:
    VelkGameOver() = delete;

    static bool BLOCK_NEXT_AUTOSAVE;
};
