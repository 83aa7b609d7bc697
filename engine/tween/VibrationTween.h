// Shakes and punches: walks a path of offsets away from the start value and back to it, in equal steps.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <vector>

namespace engine {

class TweenRandom;

class VibrationTween : public TweenChain<VibrationTween, Tweener> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    // `offsets` are the turning points after the start; the path always ends back at the start value.
    VibrationTween(Getter get, Setter set, std::vector<Vector3> offsets, float duration);

    // Turning points of a shake: `vibrato` per second, each heading roughly opposite the last one, turned
    // by up to `randomness` degrees; x and y move in the plane, z (a rotation) follows x. With fadeOut the
    // strength falls to nothing by the end.
    static std::vector<Vector3> ShakeOffsets(TweenRandom& random, float duration, Vector3 strength, int vibrato,
                                             float randomness, bool fadeOut);
    // Turning points of a punch: out by `punch`, then back past the start by `elasticity` (0..1) of the
    // swing, dying away, `vibrato` swings per second.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);

protected:
    void Begin() override { start_ = get_(); }
    void Apply(float progress) override;

private:
    Getter get_;
    Setter set_;
    std::vector<Vector3> points_; // starts and ends with a zero offset
    Vector3 start_;
};

} // namespace engine
