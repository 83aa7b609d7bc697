// The pop-out and pop-in tweens of an interface element. Each call first stops the element's running
// tweens (without completing them) and returns the new sequence, whose id is the element's object, so
// callers can chain further steps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

#include <memory>

class ElasticUI : public engine::Behaviour<ElasticUI> {
public:
    // After `delay` s: scale to 1.1 in 0.3 s, then to 1 in 0.15 s.
    std::shared_ptr<engine::Sequence> PopOut(float delay);
    // After `delay` s: scale to `scale` + 0.1 in 0.3 s, then to `scale` in 0.15 s.
    std::shared_ptr<engine::Sequence> PopOut(float delay, float scale);
    // After `delay` s: scale to 1.2 in 0.1 s, then to 0 in 0.15 s.
    std::shared_ptr<engine::Sequence> PopIn(float delay);

private:
    std::shared_ptr<engine::Sequence> Pop(float delay, float overshoot, float overshootSeconds, float end,
                                          float endSeconds);
};
