/*
 * Passes values through value_, which clamps and rounds them, then re-anchors the fill and the
 * handle. A press or drag becomes a fraction of the rectangle's width, then a value, then a
 * SetValue call, so listeners hear of it as they do of a change from code. Changing the range or
 * the rounding redraws but calls no listener, even when it moves the value.
 */
#include "engine/ui/Slider.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    value_.SetRange(minValue, maxValue);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    value_.SetWholeNumbers(whole);
    UpdateVisuals();
}

bool Slider::Set(float value) {
    const bool changed = value_.Set(value);
    // Redrawn even for an unchanged value, since assigning a fill or handle rectangle does not
    // place it.
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float value) {
    if (Set(value)) {
        onValueChanged_.Invoke(value_.value());
    }
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->SetAnchors({t, 0.0f}, {t, 1.0f});
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsInteractable()) {
        return;
    }
    const Rect area = rect->rect();
    if (area.width <= 0.0f) {
        return;
    }
    const Vector3 local = transform().InverseTransformPoint({event.position.x, event.position.y, 0.0f});
    // With area.x at -50 and a width of 200, a local x of 0 gives (0 + 50) / 200 = 0.25.
    SetValue(value_.At((local.x - area.x) / area.width));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    FollowPointer(event);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::RemapAfterCopy(const CloneMap& map) {
    Selectable::RemapAfterCopy(map);
    map.Remap(fillRect_);
    map.Remap(handleRect_);
    onValueChanged_.Remap(map);
}

} // namespace engine
