// The desktop cursor as a screen's own code meets it outside its key handling: the phone and tablet
// editions have no cursor, so each call does nothing there.
#pragma once

#include <string>

namespace engine {
class Transform;
}

class KeyCursor {
public:
    KeyCursor() = delete;

    static void Clear();
    // Shows the cursor beside `target`, offset by reference pixels (as VelkSteam::SetCursor).
    static void Place(const std::string& location, engine::Transform* target, float offsetX, float offsetY);
    // Stops a placement still waiting for its box to pop in: the tween named `id`.
    static void CancelPlacement(const char* id);
};
