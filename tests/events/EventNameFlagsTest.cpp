/*
 * Parses event names and checks the flags found in them: numbers after a key, a pair between at
 * signs, walker parts split by ampersands, and starred markers. Malformed parts are dropped
 * without an error and leave the field at its default.
 */
#include "events/EventNameFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(EventNameFlags, NumbersAfterFlagsParseOrKeepTheirDefault) {
    struct Case {
        const char* name;
        std::optional<int> x;
        std::optional<float> xScale;
    };
    // "12-3" is refused whole rather than read as 12, while the letter after 0.5 merely ends the
    // number. "xs:" must not be taken for "x:".
    const Case cases[] = {
        {"GUARD x:-12", -12, std::nullopt},       {"GUARD x:12-3", std::nullopt, std::nullopt},
        {"GUARD xs:1.5", std::nullopt, 1.5f},     {"GUARD x:7 xs:0.5y", 7, 0.5f},
        {"GUARD x:", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const EventNameFlags flags = EventNameFlags::Parse(c.name);
        EXPECT_EQ(flags.xDisplacement, c.x) << c.name;
        EXPECT_EQ(flags.xScale, c.xScale) << c.name;
    }
}

// One or three numbers, an empty pair, a letter or a missing closing sign each leave the field
// unset.
TEST(EventNameFlags, TamerDataNeedsExactlyTwoIntegersBetweenAtSigns) {
    EXPECT_EQ(EventNameFlags::Parse("TRAINER @3,120@").tamerData, (std::array<int, 2>{3, 120}));
    EXPECT_FALSE(EventNameFlags::Parse("TRAINER @3@").tamerData);
    EXPECT_FALSE(EventNameFlags::Parse("TRAINER @3,120,5@").tamerData);
    EXPECT_FALSE(EventNameFlags::Parse("TRAINER @@").tamerData);
    EXPECT_FALSE(EventNameFlags::Parse("TRAINER @3,x@").tamerData);
    EXPECT_FALSE(EventNameFlags::Parse("TRAINER @3,120").tamerData);
}

TEST(EventNameFlags, WalkerPartsAfterTheFirstThatAreIntegers) {
    // "A" is skipped as the first part and "x" as no integer, which leaves 7. In "5&" the 5 is
    // itself the first part, so nothing remains.
    EXPECT_EQ(EventNameFlags::Parse("A&7&x").walkerPaths, std::vector<int>{7});
    EXPECT_EQ(EventNameFlags::Parse("A& 3 &9").walkerPaths, (std::vector<int>{3, 9}));
    EXPECT_TRUE(EventNameFlags::Parse("5&").walkerPaths.empty());
}

TEST(EventNameFlags, MarkersAndShifts) {
    const EventNameFlags flags = EventNameFlags::Parse("NURSE *healer *glow *up *left wshadow *cyclic-idle");
    EXPECT_TRUE(flags.healer);
    EXPECT_TRUE(flags.glow);
    EXPECT_TRUE(flags.shadowAlpha);
    EXPECT_TRUE(flags.cyclicIdle);
    // Left is negative and up is positive.
    EXPECT_EQ(flags.shiftX, -1);
    EXPECT_EQ(flags.shiftY, 1);
    EXPECT_FALSE(EventNameFlags::Parse("nurse *HEALER").healer);
}

} // namespace
