/*
 * Builds tweens that read and write a transform through small lambdas. These hold the transform by
 * plain reference, so Targeting records it as the tween's target, and Tween::Step checks that
 * target before it plays anything. Targeting then passes the tween to Tweens::Play and returns it
 * with its own type, which lets callers chain further settings. The single-axis tweens share
 * AxisTween, while shakes and punches work out their offsets first and hand them to a
 * VibrationTween.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace engine {

namespace {

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snapped(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// The target is set before the tween is handed on, and the game object is given as owner so that
// its id matches the tween too.
template <class T> std::shared_ptr<T> Targeting(Transform& transform, std::shared_ptr<T> tween) {
    tween->SetTarget(transform, &transform.gameObject());
    return Tweens::Play(std::move(tween));
}

// Reads the position when called, not when the tween is created, so a jump starts from where the
// transform stands when it begins.
std::function<Vector3()> PositionOf(Transform& transform) {
    return [&transform] { return transform.localPosition(); };
}

// Rounds only what is written to the transform. A jump works out each position from its unrounded
// start, so rounding errors do not add up.
std::function<void(const Vector3&)> PositionSetter(Transform& transform, bool snapping) {
    return [&transform, snapping](const Vector3& v) { transform.SetLocalPosition(snapping ? Snapped(v) : v); };
}

// One axis of a Vector3 property (0 = x, 1 = y) as a float tween.
std::shared_ptr<ValueTween<float>> AxisTween(Transform& transform, Vector3 (Transform::*get)() const,
                                             void (Transform::*set)(Vector3), float Vector3::*axis, float to,
                                             float duration, bool snapping) {
    // `get` picks the property and `axis` the component, both as member pointers, so one function
    // serves position and scale.
    auto getter = [&transform, get, axis] { return (transform.*get)().*axis; };
    auto setter = [&transform, get, set, axis, snapping](const float& value) {
        // Reads the whole vector again at each write and replaces one component. An x tween and a
        // y tween can therefore run on the same transform without undoing each other.
        Vector3 v = (transform.*get)();
        v.*axis = snapping ? std::round(value) : value;
        (transform.*set)(v);
    };
    return Targeting(transform, std::make_shared<ValueTween<float>>(getter, setter, to, duration));
}

} // namespace

// Writes all three components, so a single-axis move running at the same time competes with it for
// that axis, and the last one stepped wins.
std::shared_ptr<ValueTween<Vector3>> TransformTweens::LocalMove(Transform& transform, Vector3 to, float duration,
                                                                bool snapping) {
    return Targeting(transform, std::make_shared<ValueTween<Vector3>>(
                                    PositionOf(transform), PositionSetter(transform, snapping), to, duration));
}

std::shared_ptr<ValueTween<float>> TransformTweens::LocalMoveX(Transform& transform, float to, float duration,
                                                               bool snapping) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, to, duration,
                     snapping);
}

std::shared_ptr<ValueTween<float>> TransformTweens::LocalMoveY(Transform& transform, float to, float duration,
                                                               bool snapping) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, to, duration,
                     snapping);
}

std::shared_ptr<ValueTween<Vector3>> TransformTweens::Scale(Transform& transform, Vector3 to, float duration) {
    auto getter = [&transform] { return transform.localScale(); };
    auto setter = [&transform](const Vector3& v) { transform.SetLocalScale(v); };
    return Targeting(transform, std::make_shared<ValueTween<Vector3>>(getter, setter, to, duration));
}

std::shared_ptr<ValueTween<float>> TransformTweens::ScaleX(Transform& transform, float to, float duration) {
    // Scale is not snapped: rounding to whole numbers would turn a scale of 0.4 into 0.
    return AxisTween(transform, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, to, duration, false);
}

std::shared_ptr<ValueTween<float>> TransformTweens::ScaleY(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, to, duration, false);
}

std::shared_ptr<ValueTween<float>> TransformTweens::LocalRotateZ(Transform& transform, float angle, float duration,
                                                                 RotateMode mode) {
    auto getter = [&transform] { return transform.localRotationZ(); };
    auto setter = [&transform](const float& degrees) { transform.SetLocalRotationZ(degrees); };
    auto tween = std::make_shared<ValueTween<float>>(getter, setter, angle, duration);
    // Beyond360 needs no branch, as the angle is then used as given. The mode is set before
    // Targeting, so it is in place when the tween is handed over.
    if (mode == RotateMode::Shortest) {
        tween->SetShortestAngle();
    } else if (mode == RotateMode::Relative) {
        tween->SetRelative();
    }
    return Targeting(transform, std::move(tween));
}

// Snapping rounds the hop as well: on a level jump at a whole y, a power below 0.5 shows no hop at
// all.
std::shared_ptr<JumpTween> TransformTweens::LocalJump(Transform& transform, Vector3 end, float power, int jumps,
                                                      float duration, bool snapping) {
    return Targeting(transform, std::make_shared<JumpTween>(PositionOf(transform), PositionSetter(transform, snapping),
                                                            end, power, jumps, duration));
}

std::shared_ptr<VibrationTween> TransformTweens::ShakePosition(Transform& transform, float duration, float strength,
                                                               int vibrato, float randomness, bool snapping,
                                                               bool fadeOut) {
    // The offsets are worked out at this call, not when the tween begins, using the manager's
    // random generator. Strength on z is 0, which keeps the shake in the plane.
    auto offsets = VibrationTween::ShakeOffsets(TweenManager::Main().random(), duration,
                                                Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
    return Targeting(transform, std::make_shared<VibrationTween>(
                                    PositionOf(transform), PositionSetter(transform, snapping), offsets, duration));
}

std::shared_ptr<VibrationTween> TransformTweens::ShakeRotation(Transform& transform, float duration, float strength,
                                                               int vibrato, float randomness, bool fadeOut) {
    auto offsets = VibrationTween::ShakeOffsets(TweenManager::Main().random(), duration, Vector3{0.0f, 0.0f, strength},
                                                vibrato, randomness, fadeOut);
    // VibrationTween works on vectors, so the angle travels in z, and the setter ignores x and y.
    auto getter = [&transform] { return Vector3{0.0f, 0.0f, transform.localRotationZ()}; };
    auto setter = [&transform](const Vector3& v) { transform.SetLocalRotationZ(v.z); };
    return Targeting(transform, std::make_shared<VibrationTween>(getter, setter, offsets, duration));
}

std::shared_ptr<VibrationTween> TransformTweens::PunchPosition(Transform& transform, Vector3 punch, float duration,
                                                               int vibrato, float elasticity, bool snapping) {
    // No random generator is passed here, unlike for the shakes; the push follows from the
    // arguments.
    auto offsets = VibrationTween::PunchOffsets(punch, duration, vibrato, elasticity);
    return Targeting(transform, std::make_shared<VibrationTween>(
                                    PositionOf(transform), PositionSetter(transform, snapping), offsets, duration));
}

} // namespace engine
