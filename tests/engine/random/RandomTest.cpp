#include "engine/random/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draws(int count, int min, int max) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(min, max));
    }
    return draws;
}

// Pinned first draws: a change of algorithm, seeding or range mapping changes the sequences of existing
// saves (prize-box seeds) and breaks duels between builds, so it must show up here.
TEST(RandomTest, SeedGivesPinnedFirstDraws) {
    struct Case {
        int seed;
        std::vector<int> draws; // Range(0, 1000) five times
        int fullSpan;           // then Range(INT_MIN, INT_MAX)
        float value;            // then Value()
    };
    const Case cases[] = {
        {0, {886, 263, 12, 673, 32}, 55782686, 0.0244080443f},
        {1, {568, 753, 889, 490, 470}, 2076052479, 0.352967709f},
        {-1, {194, 447, 548, 439, 228}, -1093571931, 0.856209755f},
        {20240611, {484, 66, 184, 333, 763}, -2038765245, 0.315215617f},
        {INT_MIN, {879, 79, 382, 29, 599}, -1016687709, 0.568297446f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::InitState(c.seed);
        EXPECT_EQ(Draws(5, 0, 1000), c.draws);
        EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), c.fullSpan);
        EXPECT_EQ(Random::Value(), c.value);
    }
}

TEST(RandomTest, RestoredStateRepeatsTheSameDraws) {
    Random::InitState(20240611);
    Draws(3, 0, 100);
    const Random::State saved = Random::GetState();
    const std::vector<int> first = Draws(20, -50, 50);
    const float firstReal = Random::Range(1.0f, 1.15f);

    Random::InitState(7);
    Draws(5, 0, 10);
    Random::SetState(saved);
    EXPECT_EQ(Draws(20, -50, 50), first);
    EXPECT_EQ(Random::Range(1.0f, 1.15f), firstReal);
}

TEST(RandomTest, SameSeedSameSequenceAndNthValueReplay) {
    // The prize boxes replay "the n-th value" from a saved seed: drawing n values from the seed again
    // must land on the same number.
    Random::InitState(-123456);
    const std::vector<int> sequence = Draws(10, 1, 101);
    for (int n = 0; n < 10; ++n) {
        Random::InitState(-123456);
        int last = 0;
        for (int i = 0; i <= n; ++i) {
            last = Random::Range(1, 101);
        }
        EXPECT_EQ(last, sequence[static_cast<std::size_t>(n)]) << "n = " << n;
    }
    Random::InitState(-123455);
    EXPECT_NE(Draws(10, 1, 101), sequence);
}

TEST(RandomTest, IntegerRangeExcludesUpperBoundAndEmptyRangeGivesMin) {
    Random::InitState(99);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(1, 3);
        ASSERT_TRUE(value == 1 || value == 2) << value;
        sawMin = sawMin || value == 1;
    }
    EXPECT_TRUE(sawMin);

    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, -3), 9);
    // Every call is one step, even for an empty range, so draw counts stay predictable.
    Random::SetState(before);
    Random::Range(0, 1000);
    const Random::State afterOneStep = Random::GetState();
    Random::SetState(before);
    Random::Range(5, 5);
    EXPECT_EQ(Random::GetState(), afterOneStep);
}

TEST(RandomTest, FullIntegerSpanCoversNegativesWithoutReachingMax) {
    Random::InitState(1);
    int negatives = 0;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(value, INT_MAX);
        negatives += value < 0 ? 1 : 0;
    }
    EXPECT_GT(negatives, 400);
    EXPECT_LT(negatives, 600);
}

TEST(RandomTest, DrawsSpreadEvenlyOverTheRange) {
    Random::InitState(42);
    int buckets[10] = {};
    for (int i = 0; i < 20000; ++i) {
        ++buckets[Random::Range(0, 10)];
    }
    for (int count : buckets) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
}

TEST(RandomTest, RealRangesStayWithinBothEnds) {
    Random::InitState(5);
    for (int i = 0; i < 5000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float spread = Random::Range(1.0f, 1.15f);
        ASSERT_GE(spread, 1.0f);
        ASSERT_LE(spread, 1.15f);
        const float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

} // namespace
} // namespace engine
