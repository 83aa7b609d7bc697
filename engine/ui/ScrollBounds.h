// The rule both toolkits' scroll views keep: content covers its view where it is big enough to, and a
// shorter content sits flush with the view's top (or left) edge.
#pragma once

namespace engine {

class ScrollBounds {
public:
    // The shift along one axis that puts the content span [low, high] over the view span
    // [viewLow, viewHigh]; `highFirst` keeps a short content at the high end (the top, y up).
    static float Correction(float low, float high, float viewLow, float viewHigh, bool highFirst) {
        if (high - low < viewHigh - viewLow) {
            return highFirst ? viewHigh - high : viewLow - low;
        }
        if (low > viewLow) {
            return viewLow - low;
        }
        if (high < viewHigh) {
            return viewHigh - high;
        }
        return 0.0f;
    }
};

} // namespace engine
