// Moves a position to an end point in a number of hops of a given height (the hops ride on y).
#pragma once

#include "engine/core/Vector3.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

class JumpTween : public TweenChain<JumpTween, Tweener> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    // `power` is each hop's height above the straight line; fewer than one jump counts as one.
    JumpTween(Getter get, Setter set, Vector3 end, float power, int jumps, float duration);

    // The end point is an offset from where the jump starts.
    std::shared_ptr<JumpTween> SetRelative(bool relative = true) {
        relative_ = relative;
        return self();
    }

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Getter get_;
    Setter set_;
    Vector3 start_;
    Vector3 end_;
    float power_;
    int jumps_;
    bool relative_ = false;
};

} // namespace engine
