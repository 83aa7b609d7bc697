// Four dark bars over the screen's edges that slide in while a page of a menu is open and slide away
// when it closes. Build puts them on a full-screen node under `parent`, hidden.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace engine {
class Transform;
} // namespace engine

class UIMargins : public engine::Behaviour<UIMargins> {
public:
    static constexpr float kThickness = 28.0f;
    // Tween group of the slides, killed by the next slide.
    static constexpr const char* kTweenId = "ui_margins";

    // Top, bottom, left and right, each anchored to its edge.
    std::array<engine::Ref<engine::RectTransform>, 4> bars;

    static UIMargins& Build(engine::Transform& parent);

    // Shows the object and slides the bars onto the edges over `duration`.
    void AnimateIn(float duration);
    // Slides the bars off the edges over `duration` and hides the object at the end.
    void AnimateOut(float duration);

private:
    void Slide(float duration, bool in);
};
