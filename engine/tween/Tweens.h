// What game code calls: makes tweens and sequences that play on the game's manager, and stops them by id.
#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Tweens {
public:
    // Starts `tween` on the game's manager and hands it back for chaining.
    template <class T> static std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
        TweenManager::Main().Add(tween);
        return tween;
    }

    // An empty sequence, playing from the next tween step; fill it in the same frame.
    static std::shared_ptr<Sequence> NewSequence() { return Play(std::make_shared<Sequence>()); }

    // Any value through a getter and a setter. Code that tweens a property of an object sets that object
    // as the target (SetTarget), so the tween stops before it would touch a destroyed object.
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> get, std::function<void(const T&)> set, T end,
                                             float duration) {
        return Play(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
    }

    static int Kill(const TweenId& id, bool complete = false) { return TweenManager::Main().Kill(id, complete); }
    static int KillAll(bool complete = false) { return TweenManager::Main().KillAll(complete); }
    static bool IsPlaying(const TweenId& id) { return TweenManager::Main().IsPlaying(id); }
    static void SetCapacity(int tweens, int sequences) { TweenManager::Main().SetCapacity(tweens, sequences); }
};

} // namespace engine
