// One-way tile codes: each list names the codes a mover may enter when it comes from that side.
#pragma once

#include <string>
#include <vector>

class CollisionsHandler {
public:
    CollisionsHandler() = delete;

    // Codes enterable heading "DOWN", "RIGHT", "UP" and "LEFT" respectively.
    static const std::vector<int> upSources;
    static const std::vector<int> leftSources;
    static const std::vector<int> downSources;
    static const std::vector<int> rightSources;

    // Whether a mover heading `headingDirection` may enter a tile of `tileCode` (a positive code or 0;
    // negative codes are open before this test). 0 and unknown headings are never passable.
    static bool CheckPassability(const std::string& headingDirection, int tileCode);
};
