// Tweens of canvas elements: anchored position, size and canvas-group alpha. Colours and alphas of
// images and texts go through ColorTweens like every other drawable. Each tween targets its
// component, so it stops once the component is gone and killing by the component or its object stops it.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class CanvasGroup;
class RectTransform;

class UiTweens {
public:
    // `snapping` rounds every position shown to whole units.
    static std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform& rect, Vector2 to, float duration,
                                                          bool snapping = false);
    static std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform& rect, Vector2 to, float duration);
    static std::shared_ptr<ValueTween<float>> GroupAlpha(CanvasGroup& group, float to, float duration);
};

} // namespace engine
