// Where a player taps an object: its centre as the frontmost camera that draws its layer shows it. A tap there
// through the input path reaches the object only when nothing lies over it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

inline engine::Vector2 ScreenCentreOf(const engine::GameObject& object) {
    const auto* panel = object.GetComponentInParent<engine::WidgetPanel>();
    const int layer = panel ? panel->layer() : 0;
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth() > b->depth(); });
    for (const engine::Camera* camera : cameras) {
        if ((camera->cullingMask() & (1u << layer)) != 0) {
            const engine::Vector3 at = camera->WorldToScreenPoint(object.transform().position());
            return {at.x, at.y};
        }
    }
    ADD_FAILURE() << object.name() << " is on layer " << layer << ", which no camera draws";
    return {-1.0f, -1.0f};
}
