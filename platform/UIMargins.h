// Four dark bars over the screen's edges that slide in while a page of a menu is open and vanish when it
// closes. Build puts them on a full-screen node under `parent`, hidden.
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
    // How far beyond its edge a bar waits while out of view.
    static constexpr float kOuterDistance = 500.0f;
    // Tween group of the slides, killed by the next slide.
    static constexpr const char* kTweenId = "ui_margins";

    // Top, bottom, left and right, each anchored to its edge.
    std::array<engine::Ref<engine::RectTransform>, 4> bars;

    static UIMargins& Build(engine::Transform& parent);

    // Stops any slide; shown with the bars at rest, or hidden with the bars out of view.
    // Nothing in the game calls this.
    void ResetIn();
    void ResetOut();
    // Slides the bars from out of view onto the edges over `duration`, always from out of view.
    void AnimateIn(float duration);
    // Takes the bars out of view at once and hides the object when `duration` has passed.
    void AnimateOut(float duration);

private:
    void Reset(bool in);
    void PlaceBars(bool in);
    void Slide(float duration, bool in);
};
