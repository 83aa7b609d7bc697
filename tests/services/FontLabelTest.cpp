// Bitmap-font labels: where each character lands, what is cut from the sheet, and when a label rebuilds,
// recolours or re-orders its characters.
#include "engine/log/LogCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/services/FontFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fonttest::FontFixture;

// Most tests put a label into the fixture's headless scene, run frames and then read the label's
// character objects or the draw records. A label starts during its first frame, so the tests run a
// second one before looking at the result. Changes to its fields also take effect only when the
// next frame runs. The last two tests build a font directly, without a label, to see how it treats
// missing or unusable input.
class FontLabelTest : public FontFixture {};

TEST_F(FontLabelTest, GlyphsArePlacedByTheirOffsetsAndTheAdvancesBeforeThem) {
    // The three escaped bytes are the UTF-8 form of 中, so these eight bytes are six characters.
    BMLabel& label = AddLabel("AB A\xE4\xB8\xAD?");
    engine::LogCapture log;
    scene_.Frame(); // the label starts
    const engine::DrawList& frame = scene_.Frame();
    EXPECT_TRUE(log.Contains("FontCharacter not found for character '?' using font " + fonttest::kFontPath));
    ASSERT_EQ(label.sprites.size(), 6u); // one object per character, the missing one too

    // Pen before each character: A 0, B 12, space 21, A 28, 中 40 (? has no entry and does not move it).
    // Left edge = pen + x offset; top = baseline - (base - height - y offset) - height, baseline at pixel 60.
    struct Glyph {
        const char* label;
        float left;
        float top;
        float width;
        float height;
    };
    // B as an example: pen 12 with offset -2 gives left 10, and 60 - (26 - 20 - 10) - 20 gives top
    // 44. For 中, 60 - (26 - 12 - 8) - 12 gives 42.
    const Glyph expected[] = {
        {"A", 1.0f, 40.0f, 10.0f, 20.0f},
        {"B", 10.0f, 44.0f, 8.0f, 20.0f},
        {"A", 29.0f, 40.0f, 10.0f, 20.0f},
        {"\xE4\xB8\xAD", 40.0f, 42.0f, 12.0f, 12.0f},
    };
    std::vector<const engine::DrawRecord*> drawn;
    for (const auto& record : frame.Records()) {
        drawn.push_back(&record);
    }
    ASSERT_EQ(drawn.size(), 4u) << "the space and the missing character draw nothing";
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(drawn[i]->label, expected[i].label);
        // The left edges in the table count from the label's origin at pixel 60, while the tops
        // are already screen pixels.
        EXPECT_FLOAT_EQ(drawn[i]->screen.x, 60.0f + expected[i].left);
        EXPECT_FLOAT_EQ(drawn[i]->screen.y, expected[i].top);
        EXPECT_FLOAT_EQ(drawn[i]->screen.width, expected[i].width);
        EXPECT_FLOAT_EQ(drawn[i]->screen.height, expected[i].height);
    }
    // The unknown character stays at the label's origin.
    EXPECT_EQ(label.sprites[5]->transform().localPosition(), engine::Vector3::Zero());
    // The base-26 examples: height 20 with y offset 6 sits on the baseline, with y offset 10 four below.
    EXPECT_FLOAT_EQ(label.sprites[0]->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(label.sprites[1]->transform().localPosition().y, -4.0f);
}

TEST_F(FontLabelTest, EachCharacterIsCutFromTheSheetOnceWithItsOwnPixels) {
    BMLabel& label = AddLabel("ABA\xE4\xB8\xAD");
    scene_.Frame();
    scene_.Frame();
    const BMFonte& font = *label.font;
    // Four characters but three different ones: both As share one cut texture.
    ASSERT_EQ(font.cache.size(), 3u);
    auto rendererOf = [&](std::size_t i) { return label.sprites[i]->GetComponent<engine::SpriteRenderer>(); };
    EXPECT_EQ(rendererOf(0)->sprite()->GetTexture(), rendererOf(2)->sprite()->GetTexture());
    // The label was given no order of its own, so this is its default.
    EXPECT_EQ(rendererOf(0)->sortingOrder(), 200);

    const auto& b = font.cache.at(u'B');
    EXPECT_EQ(b->Width(), 8);
    EXPECT_EQ(b->Height(), 20);
    EXPECT_EQ(b->PixelAt(0, 0), engine::test::kGreen);
    // The sheet itself is point filtered; the cut pictures get their own filter.
    EXPECT_EQ(b->Filter(), engine::FilterMode::Trilinear);
    const auto& middle = font.cache.at(u'\u4E2D');
    EXPECT_EQ(middle->PixelAt(0, 0), engine::test::kBlue);   // row 4 of the sheet, not the yellow above
    EXPECT_EQ(middle->PixelAt(11, 11), engine::test::kBlue); // row 15, not the magenta below
    EXPECT_EQ(rendererOf(0)->sprite()->Pivot().x, 0.0f);
    EXPECT_EQ(rendererOf(0)->sprite()->Pivot().y, 0.0f);
}

TEST_F(FontLabelTest, ColourAndOrderChangesKeepTheCharactersAndTextChangesRebuildThem) {
    BMLabel& label = AddLabel("AB");
    scene_.Frame();
    scene_.Frame();
    // A copy of the references, so it can later show whether the label still uses the same objects
    // and whether the old ones were destroyed.
    const std::vector<engine::Ref<engine::GameObject>> first = label.sprites;
    ASSERT_EQ(first.size(), 2u);

    label.color = engine::Color{1.0f, 0.0f, 0.0f, 0.5f};
    label.zOrder = 250;
    label.text = "AB"; // the same text rebuilds nothing
    // A scale set from outside, to show that the frame applying the new colour and order also puts
    // the scale back to one.
    first[0]->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    scene_.Frame();
    EXPECT_EQ(label.sprites, first);
    for (const auto& object : first) {
        const auto* renderer = object->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(renderer->color(), label.color);
        EXPECT_EQ(renderer->sortingOrder(), 250);
    }
    EXPECT_EQ(first[0]->transform().localScale(), engine::Vector3::One());

    label.text = "BAA";
    scene_.Frame();
    ASSERT_EQ(label.sprites.size(), 3u);
    // A reference to a destroyed object tests as false, so this shows that the rebuild destroyed
    // the old character instead of just letting go of it.
    EXPECT_FALSE(first[0]) << "the old characters are gone";
    for (const auto& object : label.sprites) {
        const auto* renderer = object->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(renderer->color(), label.color) << "a rebuilt text takes the wanted colour at once";
        EXPECT_EQ(renderer->sortingOrder(), 250);
    }

    label.text = "";
    // An empty text is a change too: this frame removes the characters, and the one after it must
    // draw nothing.
    scene_.Frame();
    EXPECT_TRUE(label.sprites.empty());
    EXPECT_TRUE(scene_.Frame().Records().empty());
}

TEST_F(FontLabelTest, AFontWithoutItsFilesOrWithAMalformedDescriptionShowsNothing) {
    struct Case {
        const char* name;
        std::string description;
        bool sheet;
    };
    const Case cases[] = {
        {"no sheet", fonttest::kDescription, false},
        {"malformed description", "info \ncommon lineHeight=32\n", true},
    };
    for (const Case& c : cases) {
        // Writing the description also sets the resource roots again, so each case reads its own
        // text.
        WriteDescription(c.description);
        engine::LogCapture log;
        BMFonte font(fonttest::kFontPath, c.sheet ? fonttest::TestSheet() : nullptr);
        EXPECT_TRUE(font.fontCharacters.empty()) << c.name;
        EXPECT_EQ(font.spriteForCharacter(u'A'), nullptr) << c.name;
        EXPECT_GE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1) << c.name;
    }
    // Here the sheet is there but the path has no description file.
    BMFonte missing("Velk/PROJECT/resources/fonts/none", fonttest::TestSheet());
    EXPECT_TRUE(missing.fontCharacters.empty());
}

TEST_F(FontLabelTest, ARectangleOutsideTheSheetGivesNoPicture) {
    // Each rectangle leaves the 64 by 32 sheet on one side only: A reaches 60 + 10 = 70 across, B
    // reaches 20 + 20 = 40 down.
    WriteDescription("info \ncommon lineHeight=32 base=26 \npage \nchars \n"
                     "char id=65 x=60 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=12 page=0 \n"
                     "char id=66 x=0 y=20 width=8 height=20 xoffset=0 yoffset=0 xadvance=9 page=0 \n");
    BMFonte font(fonttest::kFontPath, fonttest::TestSheet());
    // Both characters are still read from the description; they fail only when their picture is
    // asked for, which is why the log is captured after this point.
    ASSERT_EQ(font.fontCharacters.size(), 2u);
    engine::LogCapture log;
    EXPECT_EQ(font.spriteForCharacter(u'A'), nullptr);
    EXPECT_EQ(font.spriteForCharacter(u'B'), nullptr);
    EXPECT_TRUE(log.Contains("outside its sheet"));
}

} // namespace
