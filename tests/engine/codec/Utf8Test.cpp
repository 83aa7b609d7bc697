/*
 * Exercises the conversion between UTF-8 bytes and code points and the text helpers that work on
 * whole characters. Decoding never fails: broken bytes turn into U+FFFD, and encoding does the
 * same for values that are no valid code point. Sanitizing and upper-casing show the same
 * replacement in their results, while escaping works byte by byte and keeps the original values
 * visible.
 */
#include "engine/codec/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, DecodeMarksEachInvalidSubsequenceWithOneReplacement) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string code;
    };
    // A sequence that starts correctly and is cut short gives one replacement, as with e2 82. In
    // e0 80 af the second byte is not allowed after e0, so none of the three belong together and
    // each gets its own.
    const Case cases[] = {
        {"ascii", "abc", U"abc"},
        {"two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x89", U"\u00e9\u20ac\U0001F409"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at end", "a\xe2\x82", U"a\uFFFD"},
        {"truncated before ascii", "\xe2\x82z", U"\uFFFDz"},
        {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"overlong three", "\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above 10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xff\xfe", U"\uFFFD\uFFFD"},
        {"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.code);
        // In these cases, bytes are valid exactly when decoding and encoding give them back,
        // because a replacement changes them.
        EXPECT_EQ(Utf8::IsValid(c.bytes), Utf8::Encode(c.code) == c.bytes);
    }
    // A genuine U+FFFD in the input is valid text and must not be mistaken for a decoding error.
    EXPECT_TRUE(Utf8::IsValid("\xef\xbf\xbd"));
}

TEST(Utf8Test, EncodeAndSanitize) {
    EXPECT_EQ(Utf8::Encode(U"\u00e9\u20ac\U0001F409"), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x89");
    // Surrogates and values above 10FFFF have no UTF-8 form. The braces pass a single code point
    // instead of a string.
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8::Encode(char32_t{0x110000}), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8::Sanitize("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_EQ(Utf8::Sanitize("bad\xff"), "bad\xef\xbf\xbd");
}

TEST(Utf8Test, CaseMappingOfNames) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Each row must hold in both directions. The capital of ÿ lies outside the Latin-1 range, so a
    // fixed offset between the cases isn't enough.
    const Case cases[] = {
        {"berawn", "BERAWN"},
        {"mixed case 42_x", "MIXED CASE 42_X"},
        {"\xc3\xa9l\xc3\xa8ve \xc3\xbf", "\xc3\x89L\xc3\x88VE \xc5\xb8"}, // élève ÿ
        {"\xc5\xbe\xc5\x82\xc4\x85", "\xc5\xbd\xc5\x81\xc4\x84"},         // žłą
        {"\xce\xb1\xce\xb2\xcf\x89", "\xce\x91\xce\x92\xce\xa9"},         // αβω
        {"\xd0\xb6\xd1\x91", "\xd0\x96\xd0\x81"},                         // жё
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},         // no case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(Utf8::ToUpper(c.lower), c.upper);
        EXPECT_EQ(Utf8::ToLower(c.upper), c.lower);
    }
    // Letters without a single-letter counterpart stay.
    EXPECT_EQ(Utf8::ToUpper("stra\xc3\x9f"
                            "e"),
              "STRA\xc3\x9f"
              "E");
    // Tested one way only: the ordinary sigma has the same capital, so lower-casing can't tell
    // which one it was.
    EXPECT_EQ(Utf8::ToUpper("\xcf\x82"), "\xce\xa3"); // final sigma
    // This sign sits among the lower-case Latin-1 letters; shifting the whole range by 32 would
    // turn it into a multiplication sign.
    EXPECT_EQ(Utf8::ToUpper("\xc3\xb7"), "\xc3\xb7"); // division sign
    EXPECT_EQ(Utf8::ToUpper("a\xff"), "A\xef\xbf\xbd");
}

TEST(Utf8Test, TrimRemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(Utf8::Trim("  \t\r\n name \n"), "name");
    // The ends hold a no-break space, an ideographic space and an em space, each several bytes
    // long, so trimming has to work on code points. The inner space stays.
    EXPECT_EQ(Utf8::Trim("\xc2\xa0\xe3\x80\x80 in side \xe2\x80\x83"), "in side");
    EXPECT_EQ(Utf8::Trim(" \t "), "");
    EXPECT_EQ(Utf8::Trim(""), "");
    EXPECT_EQ(Utf8::Trim("x"), "x");
}

TEST(Utf8Test, EscapedShowsEveryByteOutsidePrintableAscii) {
    EXPECT_EQ(Utf8::Escaped("plain text ~"), "plain text ~");
    EXPECT_EQ(Utf8::Escaped(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(Utf8::Escaped("\t\n\x7f\xff\xc3\xa9"), "\\x09\\x0A\\x7F\\xFF\\xC3\\xA9");
    // Quotes and backslashes are escaped although they are printable, so a literal \x09 in the
    // text can't be confused with an escaped tab.
    EXPECT_EQ(Utf8::Escaped("say \"\\\""), "say \\\"\\\\\\\"");
    EXPECT_EQ(Utf8::Escaped(""), "");
}

} // namespace
} // namespace engine
