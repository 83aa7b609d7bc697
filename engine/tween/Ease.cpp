/*
 * Turns linear tween progress into eased progress, fixing both ends before a curve is applied.
 */
#include "engine/tween/Ease.h"

namespace engine {

float EaseProgress(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        // Halfway, 0.5 * 1.5 gives 0.75.
        return t * (2.0f - t);
    }
    return t;
}

} // namespace engine
