// Where a scripted tap lands on a canvas control: the screen point of its rectangle's middle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"

inline engine::Vector2 ControlCentre(const engine::Component& control) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector3 centre = control.transform().position();
    return {centre.x, centre.y};
}
