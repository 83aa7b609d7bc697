// A walking NPC's cursor over its walk path: the next step, and whether a slide or a wait is under way.
#pragma once

#include <string>
#include <vector>

class VelkWalkMachine {
public:
    std::vector<std::string> path;
    int index = 0;
    bool locked = false;
    float waiting = 0;

    // Keeps `path` (never empty: events get a machine only for a path with steps).
    explicit VelkWalkMachine(std::vector<std::string> path);

    const std::string& PeekNextStep() const;
    // The next step; the cursor then moves on, back to the first step after the last.
    std::string PopNextStep();
};
