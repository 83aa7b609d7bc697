/*
 * Checks the conversion of numbers to text and back, and rounding to a number of decimals, against
 * tables of cases. Formatting keeps 7 significant digits for a float and 15 for a double, so
 * written text can differ slightly from the value it came from. The parsers report success by
 * their return value and deliver the number through a reference, which must stay unchanged on
 * failure.
 */
#include "engine/codec/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

TEST(NumberTextTest, FloatGeneralFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain digits are used up to seven places before the point and down to 0.0001; beyond that
    // the text has an exponent of at least two digits. The literal 9999999.5f is already 10000000
    // when it gets here, because floats of that size are whole numbers and the tie goes to the
    // even one, hence "1E+07". Negative zero loses its sign.
    const Case cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {0.7f, "0.7"},
        {1.0f / 3.0f, "0.3333333"},
        {0.3f + 0.6f, "0.9"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {-1.5e-7f, "-1.5E-07"},
        {1.4e-45f, "1.401298E-45"},
        {9999999.5f, "1E+07"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
    }
}

TEST(NumberTextTest, DoubleGeneralFormat) {
    struct Case {
        double value;
        const char* text;
    };
    // With 15 digits the tail of 0.1 + 0.2, which is 0.30000000000000004, disappears. The 16-digit
    // integer needs an exponent, and its last digit is rounded: ...3456 becomes ...346.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {2.5, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::FormatDouble(c.value), c.text);
    }
}

TEST(NumberTextTest, WrittenFloatsReadBack) {
    const float values[] = {0.5f, 0.1f, 0.3333333f, 1e-7f, 1e-5f, 12345678.0f, -0.75f, 1.0f};
    for (float value : values) {
        SCOPED_TRACE(value);
        float back = -1;
        // ASSERT stops the test here, since back would still be -1 and the comparison below would
        // mean nothing.
        ASSERT_TRUE(NumberText::ParseFloat(NumberText::FormatFloat(value), back));
        // Seven significant digits: equal within half a unit of the seventh digit.
        EXPECT_NEAR(back, value, std::fabs(value) * 5e-7f);
    }
}

TEST(NumberTextTest, RealParsing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks around the number are skipped but not inside it, and a comma is refused both as
    // decimal point and as group mark. Infinity is accepted as a word, whereas 1e999, which is too
    // large for a double, is a failure and not infinity.
    const Case cases[] = {
        {"0.5", true, 0.5},
        {" 0.5 ", true, 0.5},
        {"\t-1.25\n", true, -1.25},
        {"+3", true, 3},
        {"1E-05", true, 0.00001},
        {"1e+3", true, 1000},
        {"2.5E2", true, 250},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"-0", true, 0},
        {"NaN", true, std::nan("")},
        {"-Infinity", true, -HUGE_VAL},
        {"infinity", true, HUGE_VAL},
        {"0,5", false, 0},
        {"1,000", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"0x10", false, 0},
        {"1.2.3", false, 0},
        {"++1", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"abc", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A preset that no accepted case yields, so a write on failure would show.
        double value = 12345;
        EXPECT_EQ(NumberText::ParseDouble(c.text, value), c.ok);
        if (!c.ok) {
            EXPECT_EQ(value, 12345);
        } else if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(value, c.value);
        }
    }
    float small = 0;
    // 1e39 would fit a double but is above the largest float, about 3.4e38, so the range is that
    // of the target type.
    EXPECT_FALSE(NumberText::ParseFloat("1e39", small));
    EXPECT_TRUE(NumberText::ParseFloat("0.1", small));
    EXPECT_EQ(small, 0.1f);
}

TEST(NumberTextTest, IntegerParsing) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Leading zeros do not make the number octal. The smallest value is written as -2147483647 - 1
    // because 2147483648 by itself does not fit an int. Text with a fraction or an exponent is
    // refused even when its value is whole, as in "1.0" and "1e3".
    const Case cases[] = {
        {"0", true, 0},
        {"234", true, 234},
        {" -7 ", true, -7},
        {"+12", true, 12},
        {"007", true, 7},
        {"999999999", true, 999999999},
        {"-000000001", true, -1},
        {"1000000000", true, 1000000000},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1 000", false, 0},
        {"\xd9\xa3", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t value = 99;
        EXPECT_EQ(NumberText::ParseInt(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 99);
    }
    std::int64_t wide = 0;
    EXPECT_TRUE(NumberText::ParseLong("1718000000000", wide));
    EXPECT_EQ(wide, 1718000000000);
}

TEST(NumberTextTest, RoundHalfEven) {
    struct Case {
        double value;
        int decimals;
        double rounded;
    };
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.25 to one decimal gives 0.2.
    // The double nearest to 0.35 lies just below it, yet 0.4 is expected, so it counts as the tie
    // it looks like in decimal. The sign of the -0.0 result is not tested, as -0.0 equals 0.0.
    const Case cases[] = {
        {2.5, 0, 2},    {3.5, 0, 4},      {-2.5, 0, -2},   {-3.5, 0, -4},     {2.4999, 0, 2},
        {2.5001, 0, 3}, {12.8, 0, 13},    {7.5, 0, 8},     {0.25, 1, 0.2},    {0.35, 1, 0.4},
        {1.25, 1, 1.2}, {12.34, 1, 12.3}, {-0.5, 0, -0.0}, {1e300, 2, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberText::RoundHalfEven(c.value, c.decimals), c.rounded);
    }
}

} // namespace
} // namespace engine
