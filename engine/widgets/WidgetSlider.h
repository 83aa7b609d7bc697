// A horizontal sprite-widget slider from left to right: a press on its object's touch area sets the value
// from where the pointer lies along the track (the widget on its object), a drag begun there keeps it
// following the pointer, and the handle widget sits on the track at the value.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/SliderValue.h"
#include "engine/ui/UiEvent.h"
#include "engine/widgets/Widget.h"

namespace engine {

class WidgetSlider : public Behaviour<WidgetSlider>, public PointerHandler {
public:
    float minValue() const { return value_.minValue(); }
    float maxValue() const { return value_.maxValue(); }
    // A range whose maximum is below its minimum is refused with a log line.
    void SetRange(float minValue, float maxValue);

    float value() const { return value_.value(); }
    // Held to the range; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float normalizedValue() const { return value_.normalized(); }

    // Moved along the track to the value, at the track's middle height; best a child of the track.
    void SetHandle(Widget* handle);
    Widget* handle() const { return handle_.get(); }

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    void RemapAfterCopy(const CloneMap& map) override;

private:
    void FollowPointer(const PointerEvent& event);
    void PlaceHandle();

    SliderValue value_;
    Ref<Widget> handle_;
    UiEvent<float> onValueChanged_;
};

} // namespace engine
