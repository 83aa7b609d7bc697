// A world's structure: nothing is kept yet, and loading it does nothing.
#pragma once

struct WorldStructure {
    static void Load() {}
};
