// The touch area of the map in which a press may create the on-screen joystick: `inside` is set while a
// press that began on the area is held.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

class MapJoystickCollider : public engine::Behaviour<MapJoystickCollider>, public engine::PointerHandler {
public:
    bool inside = false;

    void OnPointerDown(const engine::PointerEvent& event) override { inside = true; }
    void OnPointerUp(const engine::PointerEvent& event) override { inside = false; }
};
