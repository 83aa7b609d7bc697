// Base of every tween and sequence: delay, loops, id, target, completion and the step through time.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Loop count meaning "repeat until killed".
    static constexpr int kEndless = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Stops the tween (a sequence with everything in it). Its completion runs only with complete = true,
    // which first shows the end state (the end of the current loop for an endless one).
    void Kill(bool complete = false);

    // Not yet killed and not finished (also true while waiting for its delay).
    bool IsActive() const { return !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    int completedLoops() const { return loopsDone_; }
    // Whether `id` names this tween: its id, or for an object id also its target or the target's owner.
    bool Matches(const TweenId& id) const;

protected:
    Tween() = default;

    // Length of one loop in seconds.
    virtual float CycleLength() const = 0;
    // Takes the start values; called once, when the tween first runs (after its delay).
    virtual void Begin() = 0;
    // Shows the state at `to` seconds into the current loop, coming from `from`; a sequence fires the
    // callbacks in between (`fromInclusive` at the start of a loop, so callbacks at 0 fire too).
    virtual void Play(float from, float to, bool fromInclusive) = 0;
    // Shows the end of a loop without firing anything (for Kill with completion).
    virtual void ShowEnd() = 0;
    // Puts the start state back before the next loop.
    virtual void Rewind() = 0;
    virtual void MarkKilled() { killed_ = true; }
    virtual bool IsSequence() const { return false; }
    // Drops the callbacks (and a sequence's contents) of a tween that is done, so a callback holding
    // its own tween cannot keep it alive.
    virtual void Release() { onComplete_ = nullptr; }

    bool TargetLost() const { return hasTarget_ && !target_; }
    // Runs a callback of the game; an exception is logged and goes no further.
    static void Invoke(const std::function<void()>& callback);

    TweenId id_;
    Ref<Object> target_;
    std::uint64_t targetId_ = 0;
    std::uint64_t targetOwnerId_ = 0;
    bool hasTarget_ = false;
    float delay_ = 0.0f;
    int loops_ = 1;
    bool unscaled_ = false;
    std::function<void()> onComplete_;

private:
    friend class Sequence;
    friend class TweenManager;

    // Advances by `dt` seconds; false once the tween is finished or killed.
    bool Step(float dt);
    void Finish();
    // Puts the loop bookkeeping back to the start, keeping the start values (sequences replaying).
    void ResetForReplay();
    // One loop for endless tweens, which play a single loop inside a sequence.
    float TotalLength() const;

    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int loopsDone_ = 0;
    bool begun_ = false;
    bool cycleBegun_ = false;
    bool killed_ = false;
    bool complete_ = false;
    bool nested_ = false;
};

} // namespace engine
