// A horizontal slider from left to right: pressing or dragging over it sets the value from the
// pointer; the fill rectangle and the handle follow the value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderValue.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue() const { return value_.minValue(); }
    float maxValue() const { return value_.maxValue(); }
    // A range whose maximum is below its minimum is refused with a log line.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return value_.wholeNumbers(); }
    void SetWholeNumbers(bool whole);

    float value() const { return value_.value(); }
    // Held to the range (and rounded with whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float normalizedValue() const { return value_.normalized(); }

    // The fill is stretched from the left edge to the value; the handle is anchored at the value.
    void SetFillRect(RectTransform* fill) { fillRect_ = Ref<RectTransform>(fill); }
    void SetHandleRect(RectTransform* handle) { handleRect_ = Ref<RectTransform>(handle); }

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    void Awake() override;
    void RemapAfterCopy(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

private:
    // False when the value did not change.
    bool Set(float value);
    void FollowPointer(const PointerEvent& event);
    void UpdateVisuals();

    SliderValue value_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
};

} // namespace engine
