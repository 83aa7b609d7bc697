// Axis-aligned rectangle: position of one corner and size, in whatever space its user states.
#pragma once

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
    // The common part of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        const float right = std::min(xMax(), o.xMax());
        const float bottom = std::min(yMax(), o.yMax());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
