// One queued walk of the older field's player or of one map event.
#pragma once

#include "engine/core/Ref.h"
#include "legacy/field/MapEvent.h"

#include <memory>
#include <string>

struct MovementCommand {
    bool player = false;
    // The walking event; a walk whose event is gone moves nothing.
    engine::Ref<MapEvent> ev;
    std::string direction;
    int tilesLeft = 0;
    float moved = 0.0f;
    float speed = 0.0f;
    std::string animationName;
    bool locked = false;
    std::shared_ptr<MovementCommand> followUp;
    float speedMultiplier = 1.0f;
};
