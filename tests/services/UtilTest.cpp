// The weighted index chooser and the small transform and scroll helpers.
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/util/WeightedRandomPick.h"
#include "services/util/XQExtensions.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// The index the chooser must give for draw r: the first whose running sum exceeds r.
int ExpectedIndex(const std::vector<std::int32_t>& weights, int draw) {
    // The running sum turns a draw into an index: with weights 3, 2, 5 a draw of 3 passes index 0
    // (3 is not above 3) and stops at index 1 (sum 5).
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // The comparison is strict so that a zero weight cannot win: for {0, 5} and draw 0 the sum
        // at index 0 is 0, which does not exceed 0, and index 1 is given.
        if (sum > draw) {
            return static_cast<int>(i);
        }
    }
    // Reached when no sum exceeds the draw, as with an empty table or one of zeros only; a draw
    // from 0 up to but not including the total returns inside the loop.
    return 0;
}

TEST(WeightedRandomPickTest, EachDrawGoesToTheFirstIndexWhoseRunningSumExceedsIt) {
    // The tables put zero weights first and in the middle, and include equal weights and a single
    // entry.
    const std::vector<std::vector<std::int32_t>> tables = {{3, 2, 5}, {1, 1}, {0, 5}, {4, 0, 0, 1}, {7}};
    for (const auto& weights : tables) {
        const WeightedRandomPick pick(weights);
        int total = 0;
        for (const auto weight : weights) {
            total += weight;
        }
        // Seeding again for each table makes a failure repeatable without running the tables
        // before it.
        engine::Random::InitState(1234);
        std::map<int, int> wins;
        for (int i = 0; i < 2000; ++i) {
            // The generator's state is saved, one draw is taken to learn its value, and the state
            // is put back, so that the pick below makes that same draw. Without the restore,
            // `draw` and `index` would come from different numbers.
            const auto state = engine::Random::GetState();
            const int draw = engine::Random::Range(0, total);
            engine::Random::SetState(state);
            const int index = pick.Get();
            ASSERT_EQ(index, ExpectedIndex(weights, draw)) << "seed 1234, draw " << i;
            EXPECT_EQ(engine::Random::GetState(), [&] {
                engine::Random::SetState(state);
                engine::Random::Range(0, total);
                return engine::Random::GetState();
            }()) << "one draw per pick";
            ++wins[index];
        }
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] == 0) {
                // Reading an index that never won adds it to the map with the count 0, so a zero
                // weight that was never picked compares as 0.
                EXPECT_EQ(wins[static_cast<int>(i)], 0) << "a zero weight never wins";
            } else {
                // Each index wins about as often as its share of the weights.
                EXPECT_NEAR(wins[static_cast<int>(i)] / 2000.0, weights[i] / static_cast<double>(total), 0.05);
            }
        }
    }
}

TEST(WeightedRandomPickTest, WeightsThreeTwoFiveSplitTheTenDraws) {
    // Draws 0 to 2 give 0, 3 and 4 give 1, 5 to 9 give 2.
    const int expected[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 2};
    const WeightedRandomPick pick(std::vector<std::int32_t>{3, 2, 5});
    engine::Random::InitState(99);
    // Keyed by the draw, not by the index, so a later pick for the same draw overwrites the
    // earlier one.
    std::map<int, int> seen;
    for (int i = 0; i < 500; ++i) {
        const auto state = engine::Random::GetState();
        const int draw = engine::Random::Range(0, 10);
        engine::Random::SetState(state);
        seen[draw] = pick.Get();
    }
    // All ten draws must have come up, or the loop below would leave some entries of `expected`
    // unchecked.
    ASSERT_EQ(seen.size(), 10u) << "seed 99";
    for (const auto& [draw, index] : seen) {
        EXPECT_EQ(index, expected[draw]) << "draw " << draw;
    }
}

TEST(WeightedRandomPickTest, NoWeightsGiveIndexZeroAndASharedArrayIsFollowed) {
    engine::Random::InitState(7);
    EXPECT_EQ(WeightedRandomPick(std::vector<std::int32_t>{}).Get(), 0);
    EXPECT_EQ(WeightedRandomPick(std::vector<std::int32_t>{0, 0}).Get(), 0);

    // With {5, 0} any draw gives index 0 and with {0, 5} any draw gives index 1, so the two
    // results depend on the weights alone, not on the seed. The change after construction must
    // show in the next pick.
    auto shared = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{5, 0});
    const WeightedRandomPick pick(shared);
    EXPECT_EQ(pick.Get(), 0);
    *shared = {0, 5};
    EXPECT_EQ(pick.Get(), 1);

    std::vector<std::int32_t> copied = {5, 0};
    const WeightedRandomPick copy(copied);
    // Unlike the shared array above, a plain vector is held as it was at construction, so this
    // assignment must not reach `copy`.
    copied = {0, 5};
    EXPECT_EQ(copy.Get(), 0);
}

class XQExtensionsTest : public HeadlessFixture {};

TEST_F(XQExtensionsTest, TranslateLocalMovesByTheOffset) {
    engine::GameObject* object = engine::GameObject::Create("Moved");
    object->transform().SetLocalPosition({10.0f, 10.0f, 2.0f});
    // The form with two numbers moves x and y and must leave z at 2; the vector form below moves
    // all three, taking z from 2 to 0.
    XQExtensions::TranslateLocal(object->transform(), 5, -3);
    EXPECT_EQ(object->transform().localPosition(), (engine::Vector3{15.0f, 7.0f, 2.0f}));
    XQExtensions::TranslateLocal(object->transform(), engine::Vector3{0.5f, 1.0f, -2.0f});
    EXPECT_EQ(object->transform().localPosition(), (engine::Vector3{15.5f, 8.0f, 0.0f}));
}

TEST_F(XQExtensionsTest, SnapPositionBringsTheChildToTheViewport) {
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    engine::GameObject* list = engine::GameObject::Create("List", &canvas.transform());
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    list->AddComponent<engine::RectTransform>();
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", &list->transform());
    scroll->SetViewport(viewport->AddComponent<engine::RectTransform>());
    engine::GameObject* content = engine::GameObject::Create("Content", &viewport->transform());
    scroll->SetContent(content->AddComponent<engine::RectTransform>());
    engine::GameObject* entry = engine::GameObject::Create("Entry", &content->transform());
    auto* entryRect = entry->AddComponent<engine::RectTransform>();
    entry->transform().SetLocalPosition({0.0f, -480.0f, 0.0f});
    RunFrames(1);

    // The entry lies 480 below the content's origin, so the content has to move up by the same
    // amount: local y -480 becomes 480, while x stays 0.
    const auto [x, y] = XQExtensions::GetSnapToPositionToBringChildIntoView(*scroll, *entryRect);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 480.0f);
}

} // namespace
