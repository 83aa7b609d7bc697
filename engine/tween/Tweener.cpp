#include "engine/tween/Tweener.h"

namespace engine {

void Tweener::Play(float, float to, bool) {
    // A zero-length tween jumps straight to its end.
    Apply(duration_ > 0.0f ? EaseProgress(ease_, to / duration_) : 1.0f);
}

} // namespace engine
