// Chained settings shared by tweens and sequences; each returns the tween itself with its own type, so
// `seq->Append(Tweens::To(...)->SetEase(Ease::Linear)->SetLoops(2))` reads in one line.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <concepts>
#include <functional>
#include <memory>

namespace engine {

class Tweener;

template <class Self, class Base> class TweenChain : public Base {
public:
    using Base::Base;

    std::shared_ptr<Self> SetId(TweenId id) {
        this->id_ = std::move(id);
        return self();
    }
    // The tween stops silently, without its callbacks, once the target is destroyed. Killing by the
    // target's id, or by its `owner`'s (the object a transform or component belongs to), stops it too.
    std::shared_ptr<Self> SetTarget(const Ref<Object>& target, const Object* owner = nullptr) {
        const Object* object = target.get();
        this->target_ = target;
        this->targetId_ = object ? object->InstanceId() : 0;
        this->targetOwnerId_ = owner ? owner->InstanceId() : 0;
        this->hasTarget_ = true;
        return self();
    }
    std::shared_ptr<Self> SetTarget(Object& target, const Object* owner = nullptr) {
        return SetTarget(Ref<Object>(&target), owner);
    }
    // Seconds to wait before the first run; inside a sequence it moves the tween's place instead.
    std::shared_ptr<Self> SetDelay(float seconds) {
        this->delay_ = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // Number of loops, each restarting from the start values; Tween::kEndless (or any negative) repeats
    // until killed, 0 counts as 1.
    std::shared_ptr<Self> SetLoops(int loops) {
        this->loops_ = loops < 0 ? Tween::kEndless : (loops == 0 ? 1 : loops);
        return self();
    }
    // Runs after the last loop; not when the tween is killed (unless killed with completion) or its
    // target is gone.
    std::shared_ptr<Self> OnComplete(std::function<void()> callback) {
        this->onComplete_ = std::move(callback);
        return self();
    }
    // Unscaled tweens advance with real frame time, ignoring the time scale.
    std::shared_ptr<Self> SetUnscaledTime(bool unscaled = true) {
        this->unscaled_ = unscaled;
        return self();
    }
    std::shared_ptr<Self> SetEase(Ease ease) requires std::derived_from<Base, Tweener> {
        this->ease_ = ease;
        return self();
    }

protected:
    std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(this->shared_from_this()); }
};

} // namespace engine
