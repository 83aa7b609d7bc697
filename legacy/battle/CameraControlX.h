// A zoom for a view object of the legacy battle: back to scale 1 at the origin, or in to 1.3 at
// (100, 100), over a given time, snapped to whole units.
#pragma once

#include "engine/core/Behaviour.h"

// Nothing in the game adds this component.
class CameraControlX : public engine::Behaviour<CameraControlX> {
public:
    void NoFocus(float speed);
    void FocusBack(float speed);

private:
    void Zoom(float scale, float x, float y, float seconds);
};
