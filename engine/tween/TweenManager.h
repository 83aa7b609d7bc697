// Owns the playing tweens and steps them once per frame; ids, kills and the capacity live here.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRandom.h"

#include <memory>
#include <vector>

namespace engine {

class TweenManager {
public:
    // Room reserved before any setting: tweens and sequences.
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;
    // Capacities come from remote settings; anything above this is refused as a bad value.
    static constexpr int kMaxCapacity = 100000;

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The game's manager, stepped by the frame loop in the tween phase.
    static TweenManager& Main();

    // Starts playing `tween` from the next Update (a tween added during an Update waits for the next).
    void Add(std::shared_ptr<Tween> tween);
    // Steps every playing tween by the scaled or the unscaled frame time, as each one asks.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills the tweens that `id` names (for an object: by id or by target); returns how many. Only tweens
    // playing on their own count: a tween placed in a sequence goes with its sequence.
    int Kill(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    // Whether a tween named by `id` is still playing (or waiting for its delay).
    bool IsPlaying(const TweenId& id) const;
    int PlayingCount() const;

    // Room for this many tweens and sequences; more still play, the room grows with a log line.
    // Values outside 1..kMaxCapacity are logged and the current setting is kept.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    TweenRandom& random() { return random_; }

    // Kills everything and puts the capacity and the shake generator back to their start.
    void Reset();

private:
    void RemoveFinished();
    void Reserve();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int tweenCapacity_ = kDefaultTweenCapacity;
    int sequenceCapacity_ = kDefaultSequenceCapacity;
    int tweenCount_ = 0;
    int sequenceCount_ = 0;
    bool updating_ = false;
    TweenRandom random_;
};

} // namespace engine
