/*
 * Keeps tweens and callbacks in one list ordered by time, and plays them by turning the sequence's
 * own position into a step for each child. Insert takes a tween over, Play advances it through
 * Tween::Step, and Rewind puts the children back for the next loop. While Play walks the list, new
 * entries wait in a second list, which is merged once the walk ends.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {
// The comparison is false for NaN too, so NaN becomes 0 just as a negative time does.
float ClampTime(float time) {
    return time > 0.0f ? time : 0.0f;
}
} // namespace

std::shared_ptr<Sequence> Sequence::Append(std::shared_ptr<Tween> tween) {
    return Insert(Duration(), std::move(tween));
}

std::shared_ptr<Sequence> Sequence::Join(std::shared_ptr<Tween> tween) {
    return Insert(lastTweenTime_, std::move(tween));
}

std::shared_ptr<Sequence> Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (!tween || !Accepts(*tween)) {
        Log::Warning("[Tweens] - a sequence refused a tween that already plays or would contain itself");
        return self();
    }
    // A placed tween is played by its sequence: its delay moves its place, endless loops play once.
    const float at = ClampTime(time) + tween->delay_;
    // Cleared because Step would otherwise wait out the delay again: inserted at 1 with a delay of
    // 0.5, the tween stands at 1.5.
    tween->delay_ = 0.0f;
    if (tween->loops_ == kEndless) {
        tween->loops_ = 1;
    }
    // From here on the manager no longer steps this tween, and drops it from its own list at the
    // next cleanup.
    tween->nested_ = true;
    if (auto* inner = dynamic_cast<Sequence*>(tween.get())) {
        inner->parent_ = this;
    }
    lastTweenTime_ = at;
    Place({at, std::move(tween), {}});
    return self();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    // The gap is stored as an end time, not as an entry: after 2 seconds of content, an interval
    // of 1 stores 3, and the next Append lands there.
    intervalEnd_ = Duration() + ClampTime(seconds);
    return self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, std::function<void()> callback) {
    Place({ClampTime(time), nullptr, std::move(callback)});
    return self();
}

float Sequence::Duration() const {
    float length = intervalEnd_;
    // Waiting entries count as well, so several appends made by one callback still line up one
    // after another.
    for (const std::vector<Entry>* list : {&entries_, &pending_}) {
        for (const Entry& entry : *list) {
            length = std::max(length, entry.time + (entry.tween ? entry.tween->TotalLength() : 0.0f));
        }
    }
    return length;
}

bool Sequence::Accepts(const Tween& tween) const {
    if (tween.nested_ || tween.begun_ || !tween.IsActive()) {
        return false;
    }
    // Climbs from this sequence through its parents, so neither the sequence itself nor one that
    // encloses it is accepted.
    for (const Sequence* outer = this; outer; outer = outer->parent_) {
        if (outer == &tween) {
            return false;
        }
    }
    return true;
}

void Sequence::Place(Entry entry) {
    if (playing_) {
        pending_.push_back(std::move(entry));
        return;
    }
    // upper_bound finds the place after entries of equal time, which keeps them in placing order.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), entry.time,
                                        [](float time, const Entry& placed) { return time < placed.time; });
    entries_.insert(after, std::move(entry));
}

void Sequence::MergePending() {
    std::vector<Entry> placed = std::move(pending_);
    pending_.clear();
    for (Entry& entry : placed) {
        Place(std::move(entry));
    }
}

void Sequence::Play(float from, float to, bool fromInclusive) {
    playing_ = true;
    for (Entry& entry : entries_) {
        if (entry.time > to) {
            break;
        }
        if (!entry.tween) {
            // A callback exactly at `from` already fired in the step that ended there; only the
            // first step of a loop includes its start.
            if (entry.time > from || (fromInclusive && entry.time == from)) {
                Invoke(entry.callback);
                if (!IsActive()) {
                    break;
                }
            }
            continue;
        }
        Tween& child = *entry.tween;
        if (!child.IsActive()) {
            continue;
        }
        // For a tween of length 2 placed at 1, timeline position 1.5 shows 0.5 seconds of it, and
        // position 4 shows 2.
        const float shown = std::min(to - entry.time, child.TotalLength());
        if (entry.played >= 0.0f && shown <= entry.played) {
            continue;
        }
        // The first step may be 0 long; it still makes the child begin and show its start.
        const float step = entry.played < 0.0f ? shown : shown - entry.played;
        entry.played = shown;
        child.Step(step);
        if (!IsActive()) {
            break;
        }
    }
    playing_ = false;
    MergePending();
}

void Sequence::ShowEnd() {
    for (Entry& entry : entries_) {
        if (entry.tween && entry.tween->IsActive() && !entry.tween->TargetLost()) {
            Tween& child = *entry.tween;
            // A child that has not run yet needs its start values before it can show its end.
            if (!child.begun_) {
                child.begun_ = true;
                child.Begin();
            }
            child.ShowEnd();
        }
    }
}

void Sequence::Rewind() {
    // Latest first, so that of several tweens on one value the earliest start value wins.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (!entry->tween) {
            continue;
        }
        Tween& child = *entry->tween;
        if (entry->played >= 0.0f && !child.killed_ && !child.TargetLost()) {
            child.Rewind();
        }
        child.ResetForReplay();
        // Marks the child as not started, so the next loop steps it again; it stays begun and
        // keeps its first start values.
        entry->played = -1.0f;
    }
}

void Sequence::MarkKilled() {
    Tween::MarkKilled();
    for (Entry& entry : entries_) {
        if (entry.tween) {
            entry.tween->MarkKilled();
        }
    }
}

void Sequence::Release() {
    Tween::Release();
    for (Entry& entry : entries_) {
        if (entry.tween) {
            entry.tween->Release();
        }
    }
    entries_.clear();
    pending_.clear();
}

} // namespace engine
