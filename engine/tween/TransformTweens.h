// Tweens of a transform's local position, scale and z rotation, and its jumps, shakes and punches.
// Each targets the transform: it stops silently once the object is destroyed, and killing by the
// transform or by its game object stops it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/VibrationTween.h"

#include <memory>

namespace engine {

enum class RotateMode {
    Shortest,  // to the angle the short way round
    Beyond360, // to the angle as given: 720 from 0 is two full turns
    Relative,  // by the angle from where it stands
};

class TransformTweens {
public:
    // `snapping` rounds every value shown to whole units (pixels). Call SetRelative() on the result to
    // move by the value instead of to it.
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform& transform, Vector3 to, float duration,
                                                          bool snapping = false);
    static std::shared_ptr<ValueTween<float>> LocalMoveX(Transform& transform, float to, float duration,
                                                         bool snapping = false);
    static std::shared_ptr<ValueTween<float>> LocalMoveY(Transform& transform, float to, float duration,
                                                         bool snapping = false);

    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform& transform, float to, float duration) {
        return Scale(transform, Vector3{to, to, to}, duration);
    }
    static std::shared_ptr<ValueTween<float>> ScaleX(Transform& transform, float to, float duration);
    static std::shared_ptr<ValueTween<float>> ScaleY(Transform& transform, float to, float duration);

    // Local rotation about z, in degrees.
    static std::shared_ptr<ValueTween<float>> LocalRotateZ(Transform& transform, float angle, float duration,
                                                           RotateMode mode = RotateMode::Shortest);

    // Local position to `end` in `jumps` hops of height `power`.
    static std::shared_ptr<JumpTween> LocalJump(Transform& transform, Vector3 end, float power, int jumps,
                                                float duration, bool snapping = false);

    // Shakes the local position in the x-y plane about where it stands; it ends where it started.
    static std::shared_ptr<VibrationTween> ShakePosition(Transform& transform, float duration, float strength,
                                                         int vibrato = 10, float randomness = 90.0f,
                                                         bool snapping = false, bool fadeOut = true);
    static std::shared_ptr<VibrationTween> ShakeRotation(Transform& transform, float duration, float strength,
                                                         int vibrato = 10, float randomness = 90.0f,
                                                         bool fadeOut = true);
    // Pushes the local position by `punch` and lets it swing back to where it started.
    static std::shared_ptr<VibrationTween> PunchPosition(Transform& transform, Vector3 punch, float duration,
                                                         int vibrato = 10, float elasticity = 1.0f,
                                                         bool snapping = false);
};

} // namespace engine
