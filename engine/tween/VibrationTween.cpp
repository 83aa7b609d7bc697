/*
 * Turns a duration and a vibrato into a list of offsets and plays that list around the value read
 * in Begin. ShakeOffsets and PunchOffsets compute only the inner turning points; the constructor
 * adds a zero at both ends, and Apply interpolates between neighbouring points. The builders are
 * static, so the offsets are made before the tween that takes them.
 */
#include "engine/tween/VibrationTween.h"

#include "engine/tween/TweenRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Turning points are counted from the duration and vibrato that scripts pass; keep the path small.
constexpr int kMaxSteps = 1000;

// The result stays within 2..kMaxSteps, so callers get at least one offset from steps - 1. Limits
// are tested on the float, before a cast that would be undefined for a huge value. Vibrato 10 over
// 0.5 s gives 5 steps and 4 offsets.
int StepCount(float duration, int vibrato) {
    const float steps = static_cast<float>(vibrato) * duration;
    if (!(steps >= 2.0f)) { // also NaN
        return 2;
    }
    return steps >= static_cast<float>(kMaxSteps) ? kMaxSteps : static_cast<int>(steps);
}
} // namespace

VibrationTween::VibrationTween(Getter get, Setter set, std::vector<Vector3> offsets, float duration)
    : TweenChain<VibrationTween, Tweener>(duration), get_(std::move(get)), set_(std::move(set)) {
    points_.reserve(offsets.size() + 2);
    points_.push_back(Vector3::Zero());
    points_.insert(points_.end(), offsets.begin(), offsets.end());
    points_.push_back(Vector3::Zero());
}

std::vector<Vector3> VibrationTween::ShakeOffsets(TweenRandom& random, float duration, Vector3 strength, int vibrato,
                                                  float randomness, bool fadeOut) {
    const int steps = StepCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(steps - 1));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < steps; ++i) {
        const float scale = fadeOut ? static_cast<float>(steps - i) / static_cast<float>(steps) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float cx = std::cos(radians);
        const float cy = std::sin(radians);
        offsets.push_back({cx * strength.x * scale, cy * strength.y * scale, cx * strength.z * scale});
        angle += 180.0f + random.Range(-spread, spread);
    }
    return offsets;
}

std::vector<Vector3> VibrationTween::PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int steps = StepCount(duration, vibrato);
    const float back = -std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(steps - 1));
    for (int i = 1; i < steps; ++i) {
        // Dividing by steps - 1 gives the first swing full strength. With 5 steps and elasticity
        // 0.5 the factors are 1, -0.375, 0.5 and -0.125.
        const float decay = static_cast<float>(steps - i) / static_cast<float>(steps - 1);
        offsets.push_back(punch * (decay * (i % 2 == 1 ? 1.0f : back)));
    }
    return offsets;
}

void VibrationTween::Apply(float progress) {
    if (progress >= 1.0f) {
        set_(start_);
        return;
    }
    // 4 offsets make 6 points and 5 segments, so progress 0.5 gives 2.5: halfway from point 2 to
    // point 3. The early return above keeps index + 1 inside the list.
    const float segments = static_cast<float>(points_.size() - 1);
    const float at = std::max(progress, 0.0f) * segments;
    const auto index = static_cast<std::size_t>(at);
    const float within = at - static_cast<float>(index);
    const Vector3 offset = points_[index] + (points_[index + 1] - points_[index]) * within;
    set_(start_ + offset);
}

} // namespace engine
