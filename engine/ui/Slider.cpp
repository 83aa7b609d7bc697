#include "engine/ui/Slider.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || maxValue < minValue) {
        Log::Error("[Slider] - refused range " + std::to_string(minValue) + " to " + std::to_string(maxValue));
        return;
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValueWithoutNotify(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValueWithoutNotify(value_);
}

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

bool Slider::Set(float value) {
    float held = std::isfinite(value) ? std::clamp(value, minValue_, maxValue_) : minValue_;
    if (wholeNumbers_) {
        held = std::round(held);
    }
    const bool changed = held != value_;
    value_ = held;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float value) {
    if (Set(value)) {
        onValueChanged_.Invoke(value_);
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
    const float t = std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f);
    SetValue(minValue_ + t * (maxValue_ - minValue_));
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
