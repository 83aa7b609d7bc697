// A tween of one value over a fixed duration with an easing; the kinds differ only in what they apply.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweener : public Tween {
protected:
    explicit Tweener(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

    // Shows the eased progress: exactly 0 at the start and exactly 1 at the end.
    virtual void Apply(float progress) = 0;

    float CycleLength() const override { return duration_; }
    void Play(float from, float to, bool fromInclusive) override;
    void ShowEnd() override { Apply(1.0f); }
    void Rewind() override { Apply(0.0f); }

    Ease ease_ = kDefaultEase;

private:
    float duration_;
};

} // namespace engine
