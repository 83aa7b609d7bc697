// The desktop cursor's links from a totem button of the totem screen to its neighbours, as the screen's
// layout draws them; a missing link keeps the cursor where it is.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class TotemNavigation : public engine::Behaviour<TotemNavigation> {
public:
    engine::Ref<engine::Image> up;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> down;
};
