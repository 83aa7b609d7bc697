// A full-screen flash layer for the sprite-widget toolkit: a white square drawn over everything at depth
// 200 and ten times its size. No screen creates one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/widgets/WidgetSprite.h"

class VelkFlash : public engine::Behaviour<VelkFlash> {
public:
    static constexpr const char* kPicture = "White100x100";

    engine::Ref<engine::WidgetSprite> display;

    // Takes its object's widget, gives it the white square at depth 200 and scales the object by 10. The
    // square takes `color` (the colour was otherwise handed over for nothing).
    void Execute(engine::Color color);
};
