// The value of a slider, apart from how it is drawn or touched: held to its range (and rounded with whole
// numbers), set from a fraction of the range, and read back as one. The canvas and sprite-widget sliders
// share it.
#pragma once

namespace engine {

class SliderValue {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // A range whose maximum is below its minimum (or not a number) is refused with a log line; the value
    // is held to the new range.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Held to the range (a value that is not a number reads as the minimum); false when it did not change.
    bool Set(float value);
    // The value as a fraction of the range.
    float normalized() const;
    // The value `fraction` (held to 0..1) of the way along the range.
    float At(float fraction) const;

private:
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace engine
