// Easing curves: map a tween's linear progress (0..1) to the progress it shows.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    OutQuad, // fast start, gentle stop
};

// What a tween uses when the code names no easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1; the result is exactly 0 at 0 and exactly 1 at 1.
float EaseProgress(Ease ease, float t);

} // namespace engine
