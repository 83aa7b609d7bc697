/*
 * Traces a hopping path: a straight line from start to end, with a parabola added to y for each
 * hop.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Getter get, Setter set, Vector3 end, float power, int jumps, float duration)
    : TweenChain<JumpTween, Tweener>(duration), get_(std::move(get)), set_(std::move(set)), end_(end), power_(power),
      jumps_(std::max(jumps, 1)) {}

void JumpTween::Begin() {
    start_ = get_();
    // Turns the offset into a point in place, so running this twice would add the start twice.
    if (relative_) {
        end_ = start_ + end_;
    }
}

void JumpTween::Apply(float progress) {
    if (progress >= 1.0f) {
        set_(end_);
        return;
    }
    const float hops = progress * static_cast<float>(jumps_);
    // With 2 jumps, progress 0.25 gives phase 0.5 and the full `power`; progress 0.5 gives phase
    // 0, back on the line.
    const float phase = hops - std::floor(hops);
    Vector3 at = start_ + (end_ - start_) * progress;
    at.y += power_ * 4.0f * phase * (1.0f - phase); // a parabola per hop, peaking at `power`
    set_(at);
}

} // namespace engine
