// A shadow that follows its monster sideways, keeping its own height.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

// Nothing in the game adds this component.
class ShadowFollow : public engine::Behaviour<ShadowFollow> {
public:
    engine::Ref<engine::Transform> monster;
    float originalMonsterY = 0.0f;
    // Not used.
    float maxScale = 1.0f;
    engine::Vector3 originalPosition;
    int offsetX = 0;
    int offsetY = 0;
    bool needRefresh = false;
    bool isPlayer = false;

    // Under the monster, at the height of its side's shadows.
    void DoPosition();
    void ResetPosition() {}

    void Start() override;
    void Update() override;
};
