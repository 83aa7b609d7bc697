/*
 * Turns presses and drags on the slider into a value and keeps the handle where that value lies. A
 * pointer position goes through the camera into the track's local space, becomes a fraction of its
 * width and reaches SetValue, which stores it, moves the handle and tells listeners.
 */
#include "engine/widgets/WidgetSlider.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetRaycaster.h"

namespace engine {

void WidgetSlider::SetRange(float minValue, float maxValue) {
    // Listeners are not called from here, so code that depends on the range must read the value
    // again itself.
    value_.SetRange(minValue, maxValue);
    PlaceHandle();
}

void WidgetSlider::SetValue(float value) {
    const bool changed = value_.Set(value);
    PlaceHandle();
    // Listeners run last, with the handle already placed, and get the stored value, since the
    // argument may have been outside the range.
    if (changed) {
        onValueChanged_.Invoke(value_.value());
    }
}

void WidgetSlider::SetValueWithoutNotify(float value) {
    value_.Set(value);
    PlaceHandle();
}

void WidgetSlider::SetHandle(Widget* handle) {
    handle_ = Ref<Widget>(handle);
    PlaceHandle();
}

void WidgetSlider::PlaceHandle() {
    Widget* handle = handle_.get();
    const Widget* track = GetComponent<Widget>();
    if (!handle || !track) {
        return;
    }
    const Rect rect = track->localRect();
    // With rect.x -100, width 200 and a normalized value of 0.25, the handle goes to local x -50.
    const Vector3 on =
        transform().TransformPoint({rect.x + rect.width * value_.normalized(), rect.y + rect.height * 0.5f, 0.0f});
    handle->transform().SetPosition(on);
}

void WidgetSlider::FollowPointer(const PointerEvent& event) {
    const Widget* track = GetComponent<Widget>();
    // The pointer is read through the camera the press was seen by.
    const Camera* camera = WidgetRaycaster::eventCamera() ? WidgetRaycaster::eventCamera() : Camera::main();
    // The width test also guards the division below.
    if (!track || !camera || track->width() <= 0) {
        return;
    }
    const Vector3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0.0f});
    const Rect rect = track->localRect();
    // Local x 50 on a track from -100 with width 200 gives the fraction 0.75.
    SetValue(value_.At((transform().InverseTransformPoint(world).x - rect.x) / rect.width));
}

void WidgetSlider::OnPointerDown(const PointerEvent& event) {
    FollowPointer(event);
}

void WidgetSlider::OnDrag(const PointerEvent& event) {
    FollowPointer(event);
}

void WidgetSlider::RemapAfterCopy(const CloneMap& map) {
    map.Remap(handle_);
    onValueChanged_.Remap(map);
}

} // namespace engine
