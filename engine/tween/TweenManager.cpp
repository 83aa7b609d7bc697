/*
 * Owns the running tweens and steps them once per frame from the frame loop. Add appends to the
 * list, Update and the kill methods walk it by index, and RemoveFinished takes out what is done.
 * While an update runs, `updating_` holds back removal, so callbacks may add or kill tweens
 * without shifting the entries being walked. Tweens placed in a sequence are skipped here, since
 * their sequence steps them.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

TweenManager::TweenManager() {
    Reserve();
}

TweenManager& TweenManager::Main() {
    // Hooked into the frame loop the first time any code asks for it.
    static TweenManager& manager = []() -> TweenManager& {
        static TweenManager instance;
        RegisterFrameSystem(FramePhase::Tweens, 0,
                            [] { instance.Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        RegisterShutdownStep([] { instance.Reset(); });
        return instance;
    }();
    return manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween || !tween->IsActive() || tween->nested_) {
        return;
    }
    if (tween->IsSequence()) {
        // Capacity is a reservation, not a limit: the tween is added either way. Going one over
        // doubles the figure, up to `kMaxCapacity`.
        if (++sequenceCount_ > sequenceCapacity_) {
            sequenceCapacity_ = std::min(sequenceCapacity_ * 2, kMaxCapacity);
            Log::Warning("[Tweens] - more sequences than the capacity; room grows to " +
                         std::to_string(sequenceCapacity_));
            Reserve();
        }
    } else if (++tweenCount_ > tweenCapacity_) {
        tweenCapacity_ = std::min(tweenCapacity_ * 2, kMaxCapacity);
        Log::Warning("[Tweens] - more tweens than the capacity; room grows to " + std::to_string(tweenCapacity_));
        Reserve();
    }
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) {
        return; // a callback asking for an update inside the update
    }
    updating_ = true;
    // The count is taken up front, so tweens added by callbacks get their first step in the next
    // update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i]; // kept alive while its callbacks run
        // Placed in a sequence after it was added; stepping it here as well would advance it
        // twice.
        if (tween->nested_) {
            continue;
        }
        // Invoke already catches what completion callbacks throw. This catches errors from the
        // rest of the step, such as a getter or setter, so the other tweens still run.
        try {
            tween->Step(tween->unscaled_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& error) {
            Log::Error(std::string("[Tweens] - a tween failed and was stopped: ") + error.what());
            tween->MarkKilled();
        } catch (...) {
            Log::Error("[Tweens] - a tween failed and was stopped");
            tween->MarkKilled();
        }
    }
    // Must be cleared first, or RemoveFinished would return without removing anything.
    updating_ = false;
    RemoveFinished();
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    int killed = 0;
    // Tweens started by completions of this kill are not part of it.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        // A nested tween cannot be killed by its id from here; only the outermost sequence is
        // matched.
        if (!tween->nested_ && tween->IsActive() && tween->Matches(id)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    // Does nothing when called from a callback during an update; the killed tweens then leave the
    // list when that update ends.
    RemoveFinished();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->nested_ && tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    RemoveFinished();
    return killed;
}

bool TweenManager::IsPlaying(const TweenId& id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& tween) {
        return !tween->nested_ && tween->IsActive() && tween->Matches(id);
    });
}

// A sequence counts as one however much it holds, and tweens still waiting for their delay are
// included.
int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& tween) {
        return !tween->nested_ && tween->IsActive();
    }));
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Both figures are checked before either is stored, so one bad value leaves both as they were.
    if (tweens < 1 || tweens > kMaxCapacity || sequences < 1 || sequences > kMaxCapacity) {
        Log::Warning("[Tweens] - capacity " + std::to_string(tweens) + "/" + std::to_string(sequences) +
                     " is out of range; keeping " + std::to_string(tweenCapacity_) + "/" +
                     std::to_string(sequenceCapacity_));
        return;
    }
    tweenCapacity_ = tweens;
    sequenceCapacity_ = sequences;
    Reserve();
}

void TweenManager::Reset() {
    KillAll();
    // During an update the list and its counts must stay. KillAll has marked the tweens, and the
    // cleanup after the update removes them and lowers the counts.
    if (!updating_) {
        tweens_.clear();
        tweenCount_ = 0;
        sequenceCount_ = 0;
    }
    tweenCapacity_ = kDefaultTweenCapacity;
    sequenceCapacity_ = kDefaultSequenceCapacity;
    random_.Reset();
}

void TweenManager::RemoveFinished() {
    if (updating_) {
        return; // the update in progress walks the list by index
    }
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& tween) {
        if (!tween->nested_ && tween->IsActive()) {
            return false;
        }
        // The conditional picks which counter to lower, mirroring the choice made in Add.
        --(tween->IsSequence() ? sequenceCount_ : tweenCount_);
        // A nested tween only leaves this list; its sequence still plays it, so its callbacks must
        // survive.
        if (!tween->nested_) {
            tween->Release();
        }
        return true;
    });
}

void TweenManager::Reserve() {
    // Both kinds share one list, so room is reserved for the sum of the two capacities.
    tweens_.reserve(static_cast<std::size_t>(tweenCapacity_) + static_cast<std::size_t>(sequenceCapacity_));
}

} // namespace engine
