// Places its object once, when it is created, at an edge or corner of the main camera's view.
#pragma once

#include "engine/core/Behaviour.h"

enum class SpriteAnchorAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Right = 4,
    BottomLeft = 5,
    Bottom = 6,
    BottomRight = 7,
};

// Nothing in the game adds this component.
class SpriteAnchor : public engine::Behaviour<SpriteAnchor> {
public:
    SpriteAnchorAlignment alignment = SpriteAnchorAlignment::TopLeft;

    void Awake() override;
};
