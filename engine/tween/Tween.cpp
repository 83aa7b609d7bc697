/*
 * Carries a tween through its life: delay, start, loops, then completion or kill. Step is the one
 * way forward in time; it calls the virtual Begin, Play and Rewind, and checks after each whether
 * the tween is still active, as the code they run may kill it.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace engine {

namespace {
// A loop of (nearly) zero length repeated without end would otherwise spin forever in one step.
constexpr int kMaxLoopsPerStep = 1000;
} // namespace

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (!complete || TargetLost()) {
        MarkKilled();
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    ShowEnd();
    // Marked before the callback runs, so a Kill from inside it returns at once.
    MarkKilled();
    Invoke(onComplete_);
}

bool Tween::Matches(const TweenId& id) const {
    if (id.IsNone()) {
        return false;
    }
    // The target's ids are stored numbers, so matching does not need the target to be alive.
    return id_ == id ||
           (id.IsObject() && hasTarget_ && (targetId_ == id.objectId() || targetOwnerId_ == id.objectId()));
}

void Tween::Invoke(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    const std::function<void()> call = callback; // the callback may replace or drop the original
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("[Tweens] - a tween callback failed: ") + error.what());
    } catch (...) {
        Log::Error("[Tweens] - a tween callback failed");
    }
}

bool Tween::Step(float dt) {
    if (!IsActive()) {
        return false;
    }
    if (TargetLost()) {
        MarkKilled();
        return false;
    }
    // Written as a negation so that NaN also becomes 0.
    if (!(dt > 0.0f)) {
        dt = 0.0f;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) {
            return true;
        }
        // Time beyond the delay is kept: with a delay of 0.5, 0.4 elapsed and a step of 0.3, 0.2
        // goes into playing.
        dt = delayElapsed_ - delay_;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
        if (!IsActive()) {
            return false;
        }
    }
    for (int loops = 1;; ++loops) {
        const float length = CycleLength();
        const float end = position_ + dt;
        const bool loopEnds = end >= length;
        const float to = loopEnds ? length : end;
        const bool fresh = !cycleBegun_;
        cycleBegun_ = true;
        Play(position_, to, fresh);
        if (!IsActive()) {
            return false;
        }
        if (!loopEnds) {
            position_ = to;
            return true;
        }
        // The rest carries into the next loop: length 1, position 0.8 and a step of 0.5 leave 0.3.
        dt = end - length;
        ++loopsDone_;
        if (loops_ != kEndless && loopsDone_ >= loops_) {
            Finish();
            return false;
        }
        Rewind();
        if (!IsActive()) {
            return false;
        }
        position_ = 0.0f;
        cycleBegun_ = false;
        if (!(dt > 0.0f) || !(length > 0.0f) || loops >= kMaxLoopsPerStep) {
            return true;
        }
    }
}

void Tween::Finish() {
    complete_ = true;
    if (!TargetLost()) {
        Invoke(onComplete_);
    }
}

// `begun_` is left set, so Begin does not run again and a relative end is not added twice.
void Tween::ResetForReplay() {
    position_ = 0.0f;
    loopsDone_ = 0;
    cycleBegun_ = false;
    complete_ = false;
}

float Tween::TotalLength() const {
    const float length = CycleLength();
    return loops_ == kEndless ? length : length * static_cast<float>(loops_);
}

} // namespace engine
