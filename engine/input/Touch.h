// One finger on the screen as the game reads it in a frame.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Began in the frame the finger went down, Ended in the frame it lifted (also when both happened in one
// frame), otherwise Moved or Stationary by whether it moved since the previous frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = -1;     // the mouse is finger 0; screen fingers count from 1; -1 is no touch
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // movement since the previous frame (zero when it began)
    TouchPhase phase = TouchPhase::Ended;
};

} // namespace engine
