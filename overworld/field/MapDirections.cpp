/*
 * Translates between direction words, tile steps and input codes by exact, case-sensitive
 * comparison, keeping no state. Unmatched input gives a neutral result that passes on harmlessly:
 * WordOf(5) is "", and StepOf("") is (0, 0).
 */
#include "overworld/field/MapDirections.h"

MapDirections::Step MapDirections::StepOf(const std::string& direction) {
    if (direction == "UP") {
        // y grows upwards on the map, so "UP" adds 1.
        return {0, 1};
    }
    if (direction == "DOWN") {
        return {0, -1};
    }
    if (direction == "LEFT") {
        return {-1, 0};
    }
    if (direction == "RIGHT") {
        return {1, 0};
    }
    return {};
}

std::string MapDirections::Opposite(const std::string& direction) {
    if (direction == "UP") {
        return "DOWN";
    }
    if (direction == "DOWN") {
        return "UP";
    }
    if (direction == "LEFT") {
        return "RIGHT";
    }
    if (direction == "RIGHT") {
        return "LEFT";
    }
    return "";
}

std::string MapDirections::WordOf(int code) {
    switch (code) {
    case 8:
        return "UP";
    case 2:
        return "DOWN";
    case 4:
        return "LEFT";
    case 6:
        return "RIGHT";
    default:
        return "";
    }
}
