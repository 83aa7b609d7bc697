// The four direction words of the map, their tile steps and their numeric-keypad input codes
// ("UP" 8, "DOWN" 2, "LEFT" 4, "RIGHT" 6).
#pragma once

#include <string>

class MapDirections {
public:
    struct Step {
        int dx = 0;
        int dy = 0;
    };

    MapDirections() = delete;

    // The tile step of a direction word; (0, 0) for any other text.
    static Step StepOf(const std::string& direction);
    // The opposite word; "" for any other text.
    static std::string Opposite(const std::string& direction);
    // The word of an input code; "" for any other number.
    static std::string WordOf(int code);
};
