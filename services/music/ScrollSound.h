// Clicks while scrollable content is dragged: one "OLD-CLICK" on effects channel 3 for every 30 units the
// content moves from the last click, at most one every 0.07 seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// Nothing in the game adds this component.
class ScrollSound : public engine::Behaviour<ScrollSound> {
public:
    engine::Vector3 recordedLocalPosition;
    // Click only while the primary pointer is held, so content gliding on after the finger lifts is quiet.
    bool requireTap = true;
    // When set, click only while that object is active itself.
    engine::Ref<engine::GameObject> dependsOnObject;
    // Seconds until the next click may come.
    float timer = 0.0f;

    void Start() override;
    void Update() override;
};
