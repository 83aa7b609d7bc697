/*
 * Turns pointer drags into shifts of the content's local position, then pulls the content back
 * over the viewport. OnDrag writes the moved position first, and KeepInside reads it again to
 * correct it, so that order matters. The snap calculation stands apart: it returns a position and
 * leaves moving the content to its caller.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollBounds.h"

namespace engine {

Vector2 ScrollRect::SnapPositionToBringChildIntoView(const RectTransform& child) {
    Canvas::ForceUpdateCanvases();
    const RectTransform* view = viewport_.get();
    if (!view) {
        Log::Error("[ScrollRect] - " + gameObject().name() + " has no viewport");
        return {};
    }
    const Vector3 viewAt = view->transform().localPosition();
    const Vector3 childAt = child.transform().localPosition();
    // With the viewport at (0, 0) and the child at (40, -300) the result is (-40, 300).
    return {-(viewAt.x + childAt.x), -(viewAt.y + childAt.y)};
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* moved = content_.get();
    if (!moved) {
        return;
    }
    // Screen pixels to the content's parent units.
    const Transform* parent = moved->transform().parent();
    // Under a parent scale of 2, a drag of 10 pixels moves the content 5 units. An axis scaled to
    // zero is skipped, as the division would not give a finite position.
    const Vector3 scale = parent ? parent->lossyScale() : Vector3::One();
    Vector3 local = moved->transform().localPosition();
    if (horizontal_ && scale.x != 0.0f) {
        local.x += event.delta.x / scale.x;
    }
    if (vertical_ && scale.y != 0.0f) {
        local.y += event.delta.y / scale.y;
    }
    moved->transform().SetLocalPosition(local);
    KeepInside();
}

void ScrollRect::KeepInside() {
    RectTransform* moved = content_.get();
    const RectTransform* view = viewport_.get() ? viewport_.get() : GetComponent<RectTransform>();
    if (!moved || !view || moved->transform().parent() != &view->transform()) {
        return; // bounds are kept for the usual shape only: the content directly inside the viewport
    }
    const Rect area = moved->rect();
    const Rect seen = view->rect();
    Vector3 local = moved->transform().localPosition();
    if (horizontal_) {
        // A view of -50 to 50 and content now at -20 to 280 leave a gap of 30 at the low end, so
        // the shift is -30.
        local.x += ScrollBounds::Correction(local.x + area.x, local.x + area.xMax(), seen.x, seen.xMax(), false);
    }
    if (vertical_) {
        local.y += ScrollBounds::Correction(local.y + area.y, local.y + area.yMax(), seen.y, seen.yMax(), true);
    }
    moved->transform().SetLocalPosition(local);
}

void ScrollRect::RemapAfterCopy(const CloneMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
}

} // namespace engine
