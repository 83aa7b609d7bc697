/*
 * Looks the rectangle up on each call, and applies the group alpha to a copy, leaving the stored
 * colours unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor(const CanvasDrawContext& context) const {
    Color tint = color_ * stateTint_;
    tint.a *= context.alpha;
    return tint;
}

} // namespace engine
