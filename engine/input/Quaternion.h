// A rotation as four floats (x, y, z, w); the gyroscope's attitude.
#pragma once

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool operator==(const Quaternion&) const = default;
};

} // namespace engine
