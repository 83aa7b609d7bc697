/*
 * Tells whether a world point lies in an object's touch box and where that box appears on screen.
 * Both answers start from box(), which is worked out at each call, so a resized widget or a
 * changed sprite needs no update here. Enabling and disabling the area enter and withdraw it in
 * WidgetRaycaster's list, whose search calls Contains.
 */
#include "engine/widgets/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetRaycaster.h"

#include <algorithm>

namespace engine {

void TouchArea::SetBox(Vector2 center, Vector2 size) {
    center_ = center;
    size_ = size;
}

Rect TouchArea::box() const {
    // Both sides must be zero to follow the widget or sprite, and center_ is then ignored; a box
    // of 0 by 20 counts as set.
    if (size_.x == 0.0f && size_.y == 0.0f) {
        if (const Widget* widget = GetComponent<Widget>()) {
            return widget->localRect();
        }
        // A sprite renderer's area is its sprite's rectangle about the pivot.
        if (const SpriteRenderer* renderer = GetComponent<SpriteRenderer>(); renderer && renderer->sprite()) {
            const Vector2 size = renderer->sprite()->Size();
            const Vector2 pivot = renderer->sprite()->Pivot();
            return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        }
    }
    return {center_.x - size_.x * 0.5f, center_.y - size_.y * 0.5f, size_.x, size_.y};
}

bool TouchArea::Contains(Vector3 worldPoint) const {
    // A flat transform is turned away before the inverse is taken, so it is never touched.
    if (transform().IsFlat()) {
        return false;
    }
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    const Rect area = box();
    // Points exactly on an edge count as inside, and local z is ignored.
    return local.x >= area.x && local.x <= area.xMax() && local.y >= area.y && local.y <= area.yMax();
}

Rect TouchArea::ScreenRect(const Camera& camera) const {
    const Rect area = box();
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        // The remainder picks x and the quotient picks y: corner 1 is bottom-right, corner 2
        // top-left.
        const Vector3 local{corner % 2 ? area.xMax() : area.x, corner / 2 ? area.yMax() : area.y, 0.0f};
        const Vector3 screen = camera.WorldToScreenPoint(transform().TransformPoint(local));
        // The first corner seeds the bounds; starting from the zeros would stretch the rectangle
        // to the screen origin.
        left = corner ? std::min(left, screen.x) : screen.x;
        right = corner ? std::max(right, screen.x) : screen.x;
        bottom = corner ? std::min(bottom, screen.y) : screen.y;
        top = corner ? std::max(top, screen.y) : screen.y;
    }
    return {left, bottom, right - left, top - bottom};
}

void TouchArea::OnEnable() {
    WidgetRaycaster::Add(*this);
}

void TouchArea::OnDisable() {
    WidgetRaycaster::Remove(*this);
}

} // namespace engine
