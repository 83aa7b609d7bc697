// One queued walk of the older field's player or of one map event.
#pragma once

#include <memory>
#include <string>

class MapEvent;

struct MovementCommand {
    bool player = false;
    MapEvent* ev = nullptr;
    std::string direction;
    int tilesLeft = 0;
    float moved = 0.0f;
    float speed = 0.0f;
    std::string animationName;
    bool locked = false;
    std::shared_ptr<MovementCommand> followUp;
    float speedMultiplier = 1.0f;
};
