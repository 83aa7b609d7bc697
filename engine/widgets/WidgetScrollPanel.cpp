/*
 * Moves a panel's content with the pointer and holds it against the panel's clip rectangle. OnDrag
 * chooses a camera and passes the pixel movement to Scroll, which converts it to the units of the
 * content's parent and shifts the allowed axes. KeepInside then measures the content's widgets and
 * applies the corrections that ScrollBounds returns.
 */
#include "engine/widgets/WidgetScrollPanel.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollBounds.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetRaycaster.h"

#include <algorithm>

namespace engine {

Transform* WidgetScrollPanel::content() const {
    // An explicitly set transform wins over the first child; Scroll checks the result for null.
    if (Transform* set = content_.get()) {
        return set;
    }
    return transform().GetChild(0);
}

void WidgetScrollPanel::OnDrag(const PointerEvent& event) {
    // Deltas are measured through the camera of the last hit, or the main camera if there is none.
    const Camera* camera = WidgetRaycaster::eventCamera() ? WidgetRaycaster::eventCamera() : Camera::main();
    if (camera) {
        Scroll(event.delta, camera->UnitsToPixels());
    }
}

void WidgetScrollPanel::Scroll(Vector2 screenDelta, float pixelsPerUnit) {
    Transform* moved = content();
    if (!moved || pixelsPerUnit <= 0.0f) {
        return;
    }
    const Transform* parent = moved->parent();
    // Local positions are in the parent's units, so its scale is divided out: 30 pixels at 2
    // pixels per unit under scale 0.5 move the content 30 / 2 / 0.5 = 30 units. An axis with zero
    // scale stays put, since the division would have no finite result.
    const Vector3 scale = parent ? parent->lossyScale() : Vector3::One();
    Vector3 local = moved->localPosition();
    if (movement_ != ScrollMovement::Vertical && scale.x != 0.0f) {
        local.x += screenDelta.x / pixelsPerUnit / scale.x;
    }
    if (movement_ != ScrollMovement::Horizontal && scale.y != 0.0f) {
        local.y += screenDelta.y / pixelsPerUnit / scale.y;
    }
    moved->SetLocalPosition(local);
    // The move is written first because KeepInside measures the widgets where they now stand.
    KeepInside(*moved);
}

void WidgetScrollPanel::KeepInside(Transform& moved) {
    const WidgetPanel* panel = GetComponent<WidgetPanel>();
    const auto widgets = moved.gameObject().GetComponentsInChildren<Widget>();
    // The corrections are in the panel's units and are added straight to the content's local
    // position, which holds only when the panel is its direct parent.
    if (!panel || panel->clipping() == PanelClipping::None || widgets.empty() || moved.parent() != &transform()) {
        return; // bounds are kept for the usual shape only: the content directly inside the panel
    }
    // The content's widgets in the panel's units.
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    bool first = true;
    for (const Widget* widget : widgets) {
        const Rect rect = widget->localRect();
        // All four corners are taken through world space, so rotated or scaled widgets are bounded
        // correctly.
        for (float x : {rect.x, rect.xMax()}) {
            for (float y : {rect.y, rect.yMax()}) {
                const Vector3 at = transform().InverseTransformPoint(widget->transform().TransformPoint({x, y, 0.0f}));
                left = first ? at.x : std::min(left, at.x);
                right = first ? at.x : std::max(right, at.x);
                bottom = first ? at.y : std::min(bottom, at.y);
                top = first ? at.y : std::max(top, at.y);
                first = false;
            }
        }
    }
    const Vector2 center = panel->clipCenter();
    const Vector2 half = panel->clipSize() * 0.5f;
    Vector3 local = moved.localPosition();
    // Only the axes open to scrolling are corrected, so a vertical panel never shifts its content
    // sideways.
    if (movement_ != ScrollMovement::Vertical) {
        local.x += ScrollBounds::Correction(left, right, center.x - half.x, center.x + half.x, false);
    }
    if (movement_ != ScrollMovement::Horizontal) {
        local.y += ScrollBounds::Correction(bottom, top, center.y - half.y, center.y + half.y, true);
    }
    moved.SetLocalPosition(local);
}

} // namespace engine
