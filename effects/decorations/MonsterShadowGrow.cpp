/*
 * Leaves all motion to one looping sequence begun in Start; at 0.44 s a cycle, its repeats last
 * about five days.
 */
#include "effects/decorations/MonsterShadowGrow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void MonsterShadowGrow::Start() {
    engine::Tweens::NewSequence()
        ->Append(engine::TransformTweens::Scale(transform(), 1.1f, 0.22f))
        ->Append(engine::TransformTweens::Scale(transform(), 1.0f, 0.22f))
        ->SetLoops(kRepeats)
        ->SetTarget(gameObject());
}
