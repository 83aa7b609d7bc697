// The bitmap-font description reader: which lines and values it takes, and what it refuses.
#include "services/fonts/BMFonte.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Holds the four lines that come before the characters. The space after "base=26" matters: a base
// that ends its line is refused, as a case further down shows.
const std::string kHead = "info face=\"x\" \ncommon lineHeight=32 base=26 scaleW=64 \npage id=0 \nchars count=1 \n";

// Gives one complete character line with its line feed. The code is written in decimal, so 0x10041
// becomes "id=65601", and "page=0" after the advance keeps that value from ending the line.
std::string Character(int code, int advance = 5) {
    return "char id=" + std::to_string(code) +
           " x=1 y=2 width=3 height=4 xoffset=-1 yoffset=6 xadvance=" + std::to_string(advance) + " page=0 chnl=15\n";
}

TEST(FontParserTest, CharacterLinesRunFromTheFifthToTheSecondToLast) {
    BMFonte::Parser parser;
    ASSERT_TRUE(parser.Parse(kHead + Character(65) + Character(66, 9))) << parser.error;
    EXPECT_EQ(parser.lineBase, 26);
    ASSERT_EQ(parser.fontCharacters.size(), 2u);
    const BMFonte::FontCharacter& a = parser.fontCharacters.at(u'A');
    EXPECT_EQ(a.c, u'A');
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(a.xOffset, -1);
    EXPECT_EQ(a.yOffset, 6);
    EXPECT_EQ(a.xAdvance, 5);
    EXPECT_EQ(parser.fontCharacters.at(u'B').xAdvance, 9);
}

TEST(FontParserTest, WellFormedDescriptionsReadAsTheirLinesSay) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t characters;
    };
    const std::string last = Character(67);
    const Case cases[] = {
        {"the last line is never a character", kHead + Character(65) + last.substr(0, last.size() - 1), 1},
        {"five lines hold no character", kHead + Character(65).substr(0, Character(65).size() - 1), 0},
        {"only the head", kHead, 0},
        {"lines 1, 3 and 4 are not read", "anything at all\ncommon a=1 b=26 \n= = =\nchars x=y\n" + Character(65), 1},
        {"a code keeps its low 16 bits", kHead + Character(0x10041), 1},
        {"a line may begin with anything",
         kHead + "kerning id=66 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=1 \n", 1},
        {"values after the eighth are not looked at",
         kHead + "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=1 page=zero \n", 1},
    };
    for (const Case& c : cases) {
        BMFonte::Parser parser;
        EXPECT_TRUE(parser.Parse(c.text)) << c.name << ": " << parser.error;
        EXPECT_EQ(parser.fontCharacters.size(), c.characters) << c.name;
        EXPECT_EQ(parser.lineBase, 26) << c.name;
    }
    // The count in the table does not tell which key was used: 0x10041 loses its upper bits and is
    // stored under 0x0041, 'A'.
    BMFonte::Parser parser;
    ASSERT_TRUE(parser.Parse(kHead + Character(0x10041)));
    EXPECT_TRUE(parser.fontCharacters.contains(u'A'));
}

TEST(FontParserTest, MalformedDescriptionsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one line", "info face=\"x\" \n"},
        {"line 2 without a base", "info \ncommon lineHeight=32 \npage \nchars \n"},
        {"line 2 whose base ends the line", "info \ncommon lineHeight=32 base=26\npage \nchars \n"},
        {"a kerning line after the characters", kHead + Character(65) + "kerning first=65 second=66 amount=-1 \n"},
        {"a character line whose advance ends the line",
         kHead + "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5\n\n"},
        {"a value that is not a number",
         kHead + "char id=A x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"an empty value", kHead + "char id= x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"a value longer than ten characters",
         kHead + "char id=65 x=12345678901 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"a value beyond 32 bits",
         kHead + "char id=65 x=9999999999 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"a number with trailing letters",
         kHead + "char id=65 x=1px y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"a character described twice", kHead + Character(65) + Character(65, 7)},
        {"two codes with the same low 16 bits", kHead + Character(65) + Character(0x10041)},
        {"a negative width", kHead + "char id=65 x=1 y=2 width=-3 height=4 xoffset=0 yoffset=0 xadvance=5 \n"},
        {"an empty character line", kHead + "\n" + Character(65)},
        {"too large", kHead + std::string(BMFonte::Parser::kMaxBytes, ' ')},
    };
    for (const Case& c : cases) {
        BMFonte::Parser parser;
        EXPECT_FALSE(parser.Parse(c.text)) << c.name;
        EXPECT_FALSE(parser.error.empty()) << c.name;
        EXPECT_TRUE(parser.fontCharacters.empty()) << c.name;
        EXPECT_EQ(parser.lineBase, 0) << c.name;
    }
}

} // namespace
