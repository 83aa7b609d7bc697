// The message box's action button: its picture alternates between the normal and the pressed one every
// 0.7 s for as long as it exists.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>

class VelkMessageBoxActionButton : public engine::Behaviour<VelkMessageBoxActionButton> {
public:
    static constexpr float kPeriod = 0.7f;

    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> pressedSprite;
    engine::Ref<engine::WidgetSprite> display;
    float timer = 0;
    bool pressed = false;

    void Update() override;
};
