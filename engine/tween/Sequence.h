// A timeline of tweens and callbacks at fixed times, played (and looped) as one tween.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Sequence : public TweenChain<Sequence, Tween> {
public:
    Sequence() = default;

    // Places a tween at the current end of the timeline.
    std::shared_ptr<Sequence> Append(std::shared_ptr<Tween> tween);
    // Places a tween at the same time as the tween placed last (by Append, Join or Insert).
    std::shared_ptr<Sequence> Join(std::shared_ptr<Tween> tween);
    // Places a tween at `time` seconds from the start.
    std::shared_ptr<Sequence> Insert(float time, std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
    // Runs `callback` when the timeline passes `time` (callbacks of one step run in time order).
    std::shared_ptr<Sequence> InsertCallback(float time, std::function<void()> callback);

    // Length of one loop: the latest end of anything placed, intervals included.
    float Duration() const;

protected:
    float CycleLength() const override { return Duration(); }
    void Begin() override {}
    void Play(float from, float to, bool fromInclusive) override;
    void ShowEnd() override;
    void Rewind() override;
    void MarkKilled() override;
    bool IsSequence() const override { return true; }
    void Release() override;

private:
    struct Entry {
        float time = 0.0f;
        std::shared_ptr<Tween> tween;   // or else
        std::function<void()> callback; // a callback
        float played = -1.0f;           // seconds of the tween shown this loop; below 0 before it starts
    };

    // A tween can be placed once, before it has run, and never inside itself.
    bool Accepts(const Tween& tween) const;
    void Place(Entry entry);
    void MergePending();

    std::vector<Entry> entries_; // ordered by time, then by placing order
    std::vector<Entry> pending_; // placed by callbacks while the timeline plays
    float intervalEnd_ = 0.0f;
    float lastTweenTime_ = 0.0f;
    const Sequence* parent_ = nullptr;
    bool playing_ = false;
};

} // namespace engine
