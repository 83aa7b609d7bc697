// Turns the pointer (mouse button 0, which is touch 0) into enter, exit, press, release, click and drag
// events for PointerHandler components, over whatever the toolkits' raycasters find under it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace engine {

class GameObject;

class PointerInput {
public:
    // Answers the object under a screen point (origin bottom-left), or null.
    using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;

    // Raycasters of higher priority are asked first (overlay canvases before world widgets); the first
    // that hits something wins. Registration lasts for the process. The first registration hooks the
    // pointer step into the frame loop (phase Early, after input is read).
    static void AddRaycaster(int priority, Raycaster raycaster);
    static GameObject* Raycast(Vector2 screenPoint);
    // The object whose handlers a press at this point would reach (the nearest handler of presses from
    // the object hit upwards); null when the press would reach none.
    static GameObject* PressTarget(Vector2 screenPoint);
    // Whether the object has an enabled handler of presses.
    static bool HandlesPresses(GameObject& object);

    // Screen pixels the pointer may move during a press before the press stops counting as a click and
    // turns into a drag.
    static float dragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0.0f ? pixels : 0.0f; }

    // The object whose handlers got the current press; null when nothing is pressed.
    static GameObject* pressed();

    // The frame step: reads Input and sends the events.
    static void Step();

private:
    static void Reset();

    static inline float dragThreshold_ = 10.0f;
};

} // namespace engine
