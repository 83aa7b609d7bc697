/*
 * Decides whether a one-way tile lets a mover in, by picking the list for the side the mover comes
 * from and searching it for the tile's code.
 */
#include "overworld/field/CollisionsHandler.h"

#include <algorithm>

// 205 is also in downSources, so it can be entered heading DOWN or UP but not sideways; 201 is in
// this list alone.
const std::vector<int> CollisionsHandler::upSources{201, 205, 221, 233, 237, 242, 246, 253};
const std::vector<int> CollisionsHandler::leftSources{208, 212, 214, 233, 237, 240, 244, 246};
const std::vector<int> CollisionsHandler::downSources{205, 217, 221, 237, 240, 244, 249, 253};
const std::vector<int> CollisionsHandler::rightSources{210, 212, 214, 242, 244, 246, 249, 253};

bool CollisionsHandler::CheckPassability(const std::string& headingDirection, int tileCode) {
    if (tileCode == 0) {
        return false;
    }
    const std::vector<int>* list = nullptr;
    if (headingDirection == "DOWN") {
        list = &upSources;
    } else if (headingDirection == "RIGHT") {
        list = &leftSources;
    } else if (headingDirection == "UP") {
        list = &downSources;
    } else if (headingDirection == "LEFT") {
        list = &rightSources;
    } else {
        return false;
    }
    return std::find(list->begin(), list->end(), tileCode) != list->end();
}
