/*
 * Plays sequences through the shared tween manager and checks when their callbacks fire and where
 * their moves stand. A test builds a timeline from Linear moves and Record callbacks, then steps
 * the manager by fixed 1/64 s frames. Record stores a name with the current frame number, so order
 * and timing are compared as one list of strings. Further tests cover kills, resets and exceptions
 * from inside callbacks, ownership, and tweens that a sequence refuses. Frame numbers start at 1,
 * because the fixture raises its counter before it updates the manager.
 */
#include "engine/tween/Sequence.h"

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenTest {
protected:
    // The tween reads and writes the caller's float by reference, so the float must outlive the
    // last update.
    std::shared_ptr<ValueTween<float>> Linear(float& value, float to, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to, duration)
            ->SetEase(Ease::Linear);
    }
    // The frame number is read when the callback runs, not when it is made. The callback holds
    // `this`, so it must not run once the fixture is gone.
    std::function<void()> Record(std::string name) {
        return [this, name] { fired_.push_back(name + "@" + std::to_string(frame_)); };
    }
    std::vector<std::string> fired_;
};

// At half speed a frame adds 1/128 s of game time but 1/64 s of real time. So 0.5 s comes at frame
// 64 for the scaled sequence and at frame 32 for the unscaled one.
TEST_F(SequenceTest, CallbacksFireAtTheirFramesUnderTimeScaleAndStopWhenKilledById) {
    float x = 0.0f;
    auto scaled = Tweens::NewSequence()
                      ->InsertCallback(0.0f, Record("start"))
                      ->InsertCallback(0.5f, Record("half"))
                      ->Insert(0.5f, Linear(x, 10.0f, 1.0f))
                      ->InsertCallback(1.0f, Record("one"))
                      ->AppendCallback(Record("end"))
                      ->SetId("BATTLE_TIMELINE");
    auto unscaled = Tweens::NewSequence()->InsertCallback(0.5f, Record("unscaled"))->SetUnscaledTime();

    RunFrames(100, 0.5f); // 100 frames at half speed: 0.78125 s of game time
    EXPECT_THAT(fired_, ElementsAre("start@1", "unscaled@32", "half@64"));
    EXPECT_FLOAT_EQ(x, 2.8125f); // 0.28125 s into a 1 s move to 10

    EXPECT_TRUE(Tweens::IsPlaying("BATTLE_TIMELINE"));
    // The count is 1 because the move placed inside is not counted apart from its sequence.
    EXPECT_EQ(Tweens::Kill("BATTLE_TIMELINE"), 1);
    EXPECT_FALSE(Tweens::IsPlaying("BATTLE_TIMELINE"));
    EXPECT_FALSE(scaled->IsActive());

    // 500 frames in total are about 3.9 s of game time, well past "one" at 1 s and "end" at 1.5 s,
    // where the inserted move would finish.
    RunFrames(400, 0.5f);
    EXPECT_THAT(fired_, ElementsAre("start@1", "unscaled@32", "half@64")); // "one" and "end" never run
    EXPECT_FLOAT_EQ(x, 2.8125f);                                           // the move inside stopped with its sequence
    EXPECT_FALSE(unscaled->IsActive());
}

TEST_F(SequenceTest, CallbacksPassedInOneLongFrameRunInTimeOrder) {
    Tweens::NewSequence()
        ->InsertCallback(0.3f, Record("c"))
        ->InsertCallback(0.1f, Record("a"))
        ->InsertCallback(0.2f, Record("b"))
        ->InsertCallback(0.2f, Record("b2"));
    // A single step passes all four times, so the order must come from the times and, for the two
    // at 0.2, from the order of insertion. Updating the manager directly leaves frame_ at 0, hence
    // the "@0".
    TweenManager::Main().Update(1.0f, 1.0f);
    EXPECT_THAT(fired_, ElementsAre("a@0", "b@0", "b2@0", "c@0"));
}

// Everything at 0.25 s is due in frame 16. The kill must act at once: the next callback at the
// same time, the move inserted there and the sequences stepped later in that frame do nothing
// more. The new move survives and takes 32 frames after frame 16, so it completes at 48.
TEST_F(SequenceTest, KillingEverythingInsideACallbackStopsAllOtherWork) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    auto first = Tweens::NewSequence()
                     ->InsertCallback(0.25f, Record("kill"))
                     ->InsertCallback(0.25f,
                                      [&] {
                                          Tweens::KillAll();
                                          // Made after the kill: plays, from the next step.
                                          Linear(c, 1.0f, 0.5f)->OnComplete(Record("new complete"));
                                      })
                     ->InsertCallback(0.25f, Record("same time, after the kill"))
                     ->Insert(0.25f, Linear(a, 10.0f, 1.0f))
                     ->OnComplete(Record("first complete"));
    first.reset(); // the manager holds the only reference while the callback runs
    Tweens::NewSequence()->InsertCallback(0.25f, Record("second"))->Append(Linear(b, 5.0f, 1.0f));
    Linear(b, 7.0f, 1.0f)->OnComplete(Record("loose complete"));

    RunSeconds(0.25f);
    EXPECT_THAT(fired_, ElementsAre("kill@16"));
    EXPECT_EQ(c, 0.0f);
    // The loose move has been changing b since the first frame, so its value at the kill is kept
    // for comparison instead of expecting 0.
    const float bAtKill = b;
    RunSeconds(2.0f);
    EXPECT_THAT(fired_, ElementsAre("kill@16", "new complete@48"));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(TweenManager::Main().PlayingCount(), 0);
}

TEST_F(SequenceTest, ResetFromInsideACallbackIsSafe) {
    float x = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Tweens::NewSequence()->Append(Linear(x, 1.0f, 1.0f))->InsertCallback(0.5f, [] {
            TweenManager::Main().Reset();
        });
    }
    RunSeconds(1.0f);
    EXPECT_EQ(TweenManager::Main().PlayingCount(), 0);
    // The first sequence writes 0.5 in frame 32 and then its callback resets the manager. The
    // later ones started from an x that was already moved, so had they still stepped in that
    // frame, x would be above 0.5.
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    auto sequence = Tweens::NewSequence()
                        ->Append(Linear(x, 10.0f, 1.0f)) // x: 0 → 10 over 0..1
                        ->Join(Linear(y, 4.0f, 0.5f))    // y: 0 → 4 over 0..0.5
                        ->AppendInterval(0.5f)           // nothing over 1..1.5
                        ->Append(Linear(x, 20.0f, 1.0f)) // x: 10 → 20 over 1.5..2.5, start read at 1.5
                        ->Insert(0.25f, Linear(z, 1.0f, 0.25f)->SetDelay(0.25f)); // z over 0.5..0.75
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    x = 3.0f; // before the first step: the first move starts from here

    struct Sample {
        float at;
        float x, y, z;
    };
    // The first move runs from 3 to 10, so at 0.25 it shows 3 + 7 × 0.25 = 4.75. At 0.625 z is
    // halfway through its 0.5..0.75 span, and at 2.0 the second x move is halfway from 10 to 20.
    const Sample samples[] = {
        {0.25f, 4.75f, 2.0f, 0.0f}, {0.625f, 7.375f, 4.0f, 0.5f}, {1.25f, 10.0f, 4.0f, 1.0f},
        {2.0f, 15.0f, 4.0f, 1.0f},  {2.5f, 20.0f, 4.0f, 1.0f},
    };
    float now = 0.0f;
    for (const Sample& s : samples) {
        RunSeconds(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(x, s.x) << "at " << s.at;
        EXPECT_FLOAT_EQ(y, s.y) << "at " << s.at;
        EXPECT_FLOAT_EQ(z, s.z) << "at " << s.at;
    }
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(SequenceTest, KilledSequenceRunsItsCompletionOnlyWhenAsked) {
    struct Case {
        bool complete;
        float x;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {false, 2.5f, {}}, {true, 10.0f, {"complete@16"}}, // end shown; the callback inside at 0.75 is not run
    };
    for (const Case& c : cases) {
        // Both cases share one fixture, so the log and the frame counter are cleared by hand.
        // Without that the second case would record its completion at frame 96 instead of 16.
        TweenManager::Main().Reset();
        fired_.clear();
        frame_ = 0;
        float x = 0.0f;
        Tweens::NewSequence()
            ->Append(Linear(x, 10.0f, 1.0f))
            ->InsertCallback(0.75f, Record("inside"))
            ->SetLoops(Tween::kEndless)
            ->SetId("POPUP")
            ->OnComplete(Record("complete"));
        RunSeconds(0.25f);
        Tweens::Kill("POPUP", c.complete);
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(x, c.x) << "complete " << c.complete;
        EXPECT_EQ(fired_, c.fired) << "complete " << c.complete;
    }
}

TEST_F(SequenceTest, EndlessBounceReplaysFromItsStartEveryLoop) {
    // A cursor bounce: out by -20 and back by +20, relative, repeated; it must not drift.
    float x = 100.0f;
    auto bounce = Tweens::NewSequence()
                      ->Append(Linear(x, -20.0f, 0.5f)->SetRelative())
                      ->Append(Linear(x, 20.0f, 0.5f)->SetRelative())
                      ->InsertCallback(0.0f, Record("loop"))
                      ->SetLoops(Tween::kEndless);
    // Ten loops of 1 s and a quarter second: x is halfway through the outward move, 100 - 10 = 90.
    // The callback at 0 has run once in each of the 11 loops begun.
    RunSeconds(10.25f);
    EXPECT_FLOAT_EQ(x, 90.0f);
    EXPECT_EQ(bounce->completedLoops(), 10);
    EXPECT_EQ(fired_.size(), 11u);
    EXPECT_TRUE(bounce->IsActive());
}

TEST_F(SequenceTest, FinishedSequenceHoldingItselfInACallbackIsFreed) {
    std::weak_ptr<Sequence> watch;
    {
        auto sequence = Tweens::NewSequence();
        // The callback owns the sequence that owns the callback. Dropping the manager's reference
        // would not break that cycle, so a finished sequence must also release its callbacks.
        sequence->AppendInterval(0.5f)->AppendCallback([sequence] { (void)sequence->Duration(); });
        watch = sequence;
    }
    RunSeconds(0.25f);
    EXPECT_FALSE(watch.expired());
    RunSeconds(0.5f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SequenceTest, ASequenceRefusesATweenPlacedTwiceOrItself) {
    float x = 0.0f;
    auto move = Linear(x, 1.0f, 1.0f);
    auto outer = Tweens::NewSequence()->Append(move);
    auto inner = Tweens::NewSequence()->Append(move); // already placed in `outer`: refused
    // A refused tween adds no time, so `inner` is still empty here.
    EXPECT_FLOAT_EQ(inner->Duration(), 0.0f);
    outer->Append(outer); // itself: refused
    inner->Append(outer); // fine: `inner` now plays `outer`
    outer->Append(inner); // would close a loop of sequences: refused
    EXPECT_FLOAT_EQ(outer->Duration(), 1.0f);
    EXPECT_FLOAT_EQ(inner->Duration(), 1.0f);
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, ExceptionInACallbackIsContainedAndTheTimelineGoesOn) {
    Tweens::NewSequence()
        ->InsertCallback(0.1f, [] { throw std::runtime_error("boom"); })
        ->InsertCallback(0.2f, Record("after"));
    RunSeconds(0.5f);
    // 0.2 s falls between frames: 12/64 is 0.1875 and 13/64 is 0.203, so the callback fires in
    // frame 13.
    EXPECT_THAT(fired_, ElementsAre("after@13"));
}

TEST_F(SequenceTest, ObjectIdsKillByIdAndByTarget) {
    struct Node : Object {};
    Node node;
    Node other;
    float x = 0.0f;
    Tweens::NewSequence()->Append(Linear(x, 1.0f, 1.0f))->SetId(node);
    Linear(x, 1.0f, 1.0f)->SetTarget(node);
    Linear(x, 1.0f, 1.0f)->SetTarget(other, &node); // a part of `node`
    Linear(x, 1.0f, 1.0f)->SetId(other);
    EXPECT_TRUE(Tweens::IsPlaying(node));
    // Three match: the sequence by its id, one move by its target and one by the second object
    // passed to SetTarget. The move inside the sequence is not counted.
    EXPECT_EQ(Tweens::Kill(node), 3);
    EXPECT_FALSE(Tweens::IsPlaying(node));
    EXPECT_TRUE(Tweens::IsPlaying(other));
    // A string id does not match an object id, whatever the variable is called.
    EXPECT_FALSE(Tweens::IsPlaying("other"));
}

} // namespace
} // namespace engine::test
