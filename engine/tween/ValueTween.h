// Tweens any value through a getter and a setter: floats, Vector3, colours. T needs T + T, T - T and
// T * float. The start value is read when the tween first runs, not when it is made.
#pragma once

#include "engine/tween/TweenChain.h"
#include "engine/tween/Tweener.h"

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <class T> class ValueTween : public TweenChain<ValueTween<T>, Tweener> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : TweenChain<ValueTween<T>, Tweener>(duration), get_(std::move(get)), set_(std::move(set)), end_(end),
          start_(end), landing_(end) {}

    // The end value is an offset added to the start value.
    std::shared_ptr<ValueTween> SetRelative(bool relative = true) {
        mode_ = relative ? Mode::Relative : Mode::Absolute;
        return this->self();
    }
    // For angles in degrees: turn the short way round (never more than half a turn) and land exactly on
    // the angle given. Without it an absolute angle is reached numerically: 720 from 0 is two full turns.
    std::shared_ptr<ValueTween> SetShortestAngle() requires std::same_as<T, float> {
        mode_ = Mode::ShortestAngle;
        return this->self();
    }

    const T& startValue() const { return start_; }

protected:
    void Begin() override {
        start_ = get_();
        if (mode_ == Mode::Relative) {
            end_ = start_ + end_;
        }
        landing_ = end_;
        if constexpr (std::same_as<T, float>) {
            if (mode_ == Mode::ShortestAngle) {
                end_ = start_ + std::remainder(end_ - start_, 360.0f);
            }
        }
    }
    void Apply(float progress) override { set_(progress >= 1.0f ? landing_ : start_ + (end_ - start_) * progress); }

private:
    enum class Mode { Absolute, Relative, ShortestAngle };

    Getter get_;
    Setter set_;
    T end_;
    T start_;
    T landing_; // shown at the end: the end value, or the angle as given for the short way round
    Mode mode_ = Mode::Absolute;
};

} // namespace engine
