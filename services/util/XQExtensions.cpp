/*
 * Shifts objects in their parent's space and turns a scroll view's snap position into a plain pair
 * of floats.
 */
#include "services/util/XQExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

void XQExtensions::TranslateLocal(engine::Transform& target, engine::Vector3 offset) {
    target.SetLocalPosition(target.localPosition() + offset);
}

// The zero z offset leaves the depth as it is; (3, -2) moves x by 3 and y by -2.
void XQExtensions::TranslateLocal(engine::Transform& target, int x, int y) {
    TranslateLocal(target, engine::Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f});
}

std::pair<float, float> XQExtensions::GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                                            const engine::RectTransform& child) {
    const engine::Vector2 position = instance.SnapPositionToBringChildIntoView(child);
    return {position.x, position.y};
}
