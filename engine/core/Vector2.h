// Two floats: screen points, sizes and 2D offsets.
#pragma once

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float f) const { return {x * f, y * f}; }
    bool operator==(const Vector2&) const = default;
};

} // namespace engine
