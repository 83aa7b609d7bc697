/*
 * Checks single float tweens: the value shown, the loops counted and whether the tween is still
 * active after a given time. A table covers delay, easing, loops, relative ends and angles by
 * building a tween on a local float and stepping the manager by 1/64 s frames. Separate tests
 * cover what needs several steps: when the start value is read, when completion fires and how the
 * manager's capacity grows.
 */
#include "engine/tween/ValueTween.h"

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace engine::test {
namespace {

using FloatTween = std::shared_ptr<ValueTween<float>>;

// Leaves the default ease in place, which one table row depends on. The float is held by reference
// and must outlive the updates.
FloatTween To(float& value, float end, float duration) {
    return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
}

// `build` receives the test's own float, already set to `initial`, and `seconds` is the time run
// before the three expected results are compared.
struct Row {
    std::string name;
    float initial;
    std::function<FloatTween(float&)> build;
    float seconds;
    float value;
    int loops;
    bool active;
};

class ValueTweenTable : public TweenTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ValueTweenTable, ShowsTheExpectedValue) {
    const Row& row = GetParam();
    float value = row.initial;
    // Holding the tween keeps its loop count and state readable after it has finished and the
    // manager has let go of it.
    FloatTween tween = row.build(value);
    RunSeconds(row.seconds);
    EXPECT_FLOAT_EQ(value, row.value);
    EXPECT_EQ(tween->completedLoops(), row.loops);
    EXPECT_EQ(tween->IsActive(), row.active);
}

FloatTween Linear(float& v, float end, float duration) {
    return To(v, end, duration)->SetEase(Ease::Linear);
}

// Some rows traced: a delay of 0.5 leaves 0.25 s of movement at 0.75, so 2.5. Loops of 0.5 s fit
// six times into 3.25 s with half a loop over, so 5. A relative second loop starts from 5 again,
// giving 10 at its middle, not 20. Zero duration needs one frame, 0.015625 s, to reach its end.
// From 350 the short way to 10 climbs through 360, then shows 10 itself at the end. A turn of -720
// from 30 has covered -540 at 0.75 s, so -510.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTweenTable,
    ::testing::Values(
        Row{"DelayLeavesTheValueAlone", 3.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetDelay(0.5f); }, 0.25f,
            3.0f, 0, true},
        Row{"DelayThenRuns", 0.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetDelay(0.5f); }, 0.75f, 2.5f, 0,
            true},
        Row{"DefaultEaseOutIsAheadAtHalfway", 0.0f, [](float& v) { return To(v, 10.0f, 1.0f); }, 0.5f, 7.5f, 0, true},
        Row{"LoopsRestartFromTheStart", 0.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetLoops(3); }, 2.5f, 5.0f,
            2, true},
        Row{"LoopsEndOnTheEndValue", 0.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetLoops(3); }, 3.25f, 10.0f,
            3, false},
        Row{"MillionLoopsKeepCounting", 0.0f, [](float& v) { return Linear(v, 10.0f, 0.5f)->SetLoops(1000000); }, 3.25f,
            5.0f, 6, true},
        Row{"EndlessLoops", 0.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetLoops(Tween::kEndless); }, 10.5f,
            5.0f, 10, true},
        Row{"RelativeAddsToTheStart", 5.0f, [](float& v) { return Linear(v, 10.0f, 1.0f)->SetRelative(); }, 1.0f, 15.0f,
            1, false},
        Row{"RelativeLoopsDoNotAddUp", 5.0f,
            [](float& v) { return Linear(v, 10.0f, 1.0f)->SetRelative()->SetLoops(2); }, 1.5f, 10.0f, 1, true},
        Row{"ZeroDurationJumpsToTheEnd", 1.0f, [](float& v) { return Linear(v, 4.0f, 0.0f); }, 0.015625f, 4.0f, 1,
            false},
        Row{"ShortestWayCrossesZeroUpwards", 350.0f,
            [](float& v) { return Linear(v, 10.0f, 1.0f)->SetShortestAngle(); }, 0.5f, 360.0f, 0, true},
        Row{"ShortestWayLandsOnTheAngleGiven", 350.0f,
            [](float& v) { return Linear(v, 10.0f, 1.0f)->SetShortestAngle(); }, 1.0f, 10.0f, 1, false},
        Row{"ShortestWayCrossesZeroDownwards", 10.0f,
            [](float& v) { return Linear(v, 350.0f, 1.0f)->SetShortestAngle(); }, 0.5f, 0.0f, 0, true},
        Row{"AbsoluteAngleGoesBeyond360", 0.0f, [](float& v) { return Linear(v, 720.0f, 1.0f); }, 0.5f, 360.0f, 0,
            true},
        Row{"RelativeTurnBeyondAFullTurn", 30.0f, [](float& v) { return Linear(v, -720.0f, 1.0f)->SetRelative(); },
            0.75f, -510.0f, 0, true}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

class ValueTweenTest : public TweenTest {};

TEST_F(ValueTweenTest, StartValueIsReadWhenTheTweenFirstRuns) {
    // A zoom made first and then placed at 4: it zooms from 4, not from where it stood when made.
    float zoom = 1.0f;
    auto tween = Linear(zoom, 1.0f, 1.0f);
    zoom = 4.0f;
    RunSeconds(0.5f);
    // Halfway from 4 to 1. A start read when the tween was made would leave zoom at 1.
    EXPECT_FLOAT_EQ(zoom, 2.5f);
    EXPECT_FLOAT_EQ(tween->startValue(), 4.0f);
}

TEST_F(ValueTweenTest, CompletionRunsOnceAfterTheLastLoop) {
    float v = 0.0f;
    int completions = 0;
    Linear(v, 1.0f, 0.25f)->SetLoops(4)->OnComplete([&] { ++completions; });
    // Three of the four loops are done by now. A callback that ran per loop would already have
    // been counted.
    RunSeconds(0.75f);
    EXPECT_EQ(completions, 0);
    RunSeconds(5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweenTest, CapacityGrowsWhenExceededAndRefusesBadValues) {
    TweenManager& manager = TweenManager::Main();
    manager.SetCapacity(500, 200);
    EXPECT_EQ(manager.tweenCapacity(), 500);
    EXPECT_EQ(manager.sequenceCapacity(), 200);
    // One bad number rejects the call: zero is too small, two thousand million too large, and both
    // earlier capacities stay.
    manager.SetCapacity(0, 200);
    manager.SetCapacity(500, 2000000000);
    EXPECT_EQ(manager.tweenCapacity(), 500);
    EXPECT_EQ(manager.sequenceCapacity(), 200);

    float v = 0.0f;
    // One more than the capacity of 500, which then doubles instead of dropping a tween. The exact
    // count relies on SetUp having emptied the manager.
    for (int i = 0; i < 501; ++i) {
        Linear(v, 1.0f, 1.0f);
    }
    EXPECT_EQ(manager.PlayingCount(), 501); // all still play
    EXPECT_EQ(manager.tweenCapacity(), 1000);
}

} // namespace
} // namespace engine::test
