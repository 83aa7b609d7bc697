// Finds the touch area under the pointer for PointerInput, after the canvases: through each camera
// from the last drawn, the area on top by panel sorting order, panel depth and widget depth (the
// latest enabled on ties), and only where its panels' clipping shows it.
#pragma once

#include "engine/core/Vector2.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;
class TouchArea;

class WidgetRaycaster {
public:
    static void Add(TouchArea& area);
    static void Remove(TouchArea& area);
    static GameObject* Raycast(Vector2 screenPoint);
    // The enabled touch areas, in the order they were enabled.
    static const std::vector<TouchArea*>& areas();
    // The camera that shows `area` to the pointer (the last drawn whose culling mask has the layer of its
    // panel); null when no camera draws that layer.
    static Camera* CameraOf(const TouchArea& area);
    // The camera of the last hit (what drag deltas are measured through); null before any.
    static Camera* eventCamera();
};

} // namespace engine
