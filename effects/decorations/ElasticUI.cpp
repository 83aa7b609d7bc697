/*
 * Builds two-step scale sequences, with the public methods supplying the numbers and Pop doing the
 * work. The object's id ties a sequence to its element, which lets the next call find and stop it.
 */
#include "effects/decorations/ElasticUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

std::shared_ptr<engine::Sequence> ElasticUI::Pop(float delay, float overshoot, float overshootSeconds, float end,
                                                 float endSeconds) {
    // Must come before the new sequence is made; otherwise two sequences could drive the same
    // scale at once.
    engine::Tweens::Kill(engine::TweenId(gameObject()));
    engine::Transform& place = transform();
    auto sequence = engine::Tweens::NewSequence()->SetId(engine::TweenId(gameObject()));
    if (delay > 0.0f) {
        sequence->AppendInterval(delay);
    }
    sequence->Append(engine::TransformTweens::Scale(place, overshoot, overshootSeconds));
    sequence->Append(engine::TransformTweens::Scale(place, end, endSeconds));
    return sequence;
}

std::shared_ptr<engine::Sequence> ElasticUI::PopOut(float delay) {
    return PopOut(delay, 1.0f);
}

std::shared_ptr<engine::Sequence> ElasticUI::PopOut(float delay, float scale) {
    // With a delay of 0.2 and a scale of 2, the element reaches 2.1 at 0.5 s and settles at 2 at
    // 0.65 s.
    return Pop(delay, scale + 0.1f, 0.3f, scale, 0.15f);
}

std::shared_ptr<engine::Sequence> ElasticUI::PopIn(float delay) {
    return Pop(delay, 1.2f, 0.1f, 0.0f, 0.15f);
}
