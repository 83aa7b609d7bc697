// The canvas font: Chinese and Korean characters the main font lacks are drawn with the fallback face,
// measured as they are drawn, and still drawn (as blanks) when the fallback file is missing.
#include "engine/ui/Font.h"
#include "engine/ui/FontFaces.h"

#include "UiScene.h"
#include "engine/log/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

bool HasInk(const Texture& texture) {
    const auto& pixels = texture.Pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] > 0) {
            return true;
        }
    }
    return false;
}

// Restores the default fallback file and forgets the fonts opened at a test's sizes.
class FontTest : public ::testing::Test {
protected:
    void TearDown() override { Font::SetFallbackPath(defaultFallback_); }

private:
    std::string defaultFallback_ = Font::fallbackPath();
};

TEST_F(FontTest, ChineseAndKoreanLabelsMeasureAndDrawTheirOwnGlyphs) {
    // Pairs of different characters: blanks for missing glyphs would look alike.
    const std::pair<const char*, const char*> pairs[] = {{"中", "文"}, {"한", "국"}};
    for (const bool bold : {false, true}) {
        for (const auto& [first, second] : pairs) {
            SCOPED_TRACE(std::string(first) + (bold ? " bold" : ""));
            const Vector2 size = Font::Measure(first, 24, bold);
            EXPECT_GT(size.x, 0.0f);
            const auto one = Font::Render(first, 24, bold);
            const auto other = Font::Render(second, 24, bold);
            ASSERT_TRUE(one && other);
            EXPECT_EQ(one->Width(), size.x);
            EXPECT_EQ(one->Height(), size.y);
            EXPECT_TRUE(HasInk(*one));
            EXPECT_NE(one->Pixels(), other->Pixels());
        }
    }
    const auto regular = Font::Render("等级", 24, false);
    const auto bold = Font::Render("等级", 24, true);
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular->Pixels(), bold->Pixels());
}

TEST_F(FontTest, AMixedLineMeasuresAsTheSumOfItsSegmentsAndDrawsThatWide) {
    const char* segments[] = {"Lv 12 ", "等级", " ", "한국어", " ok"};
    std::string line;
    float width = 0.0f;
    float height = 0.0f;
    for (const char* segment : segments) {
        line += segment;
        const Vector2 size = Font::Measure(segment, 20, false);
        EXPECT_GT(size.x, 0.0f) << segment;
        width += size.x;
        height = std::max(height, size.y);
    }
    const Vector2 size = Font::Measure(line, 20, false);
    EXPECT_EQ(size.x, width);
    EXPECT_GE(size.y, height);
    const auto drawn = Font::Render(line, 20, false);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Width(), size.x);
    EXPECT_EQ(drawn->Height(), size.y);
}

TEST_F(FontTest, MixedRichLabelKeepsItsColourPiecesAndWrapsAtSpaces) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Text& label = *UiScene::Node("Label", canvas.transform(), {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
    label.SetFontSize(30);
    label.SetText("<color=#ffc000>等级</color> 12 <b>강함</b>");
    const auto pieces = scene.Frame().WithLabel("Label");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->texture, "text:等级");
    EXPECT_EQ(pieces[1]->texture, "text: 12 ");
    EXPECT_EQ(pieces[2]->texture, "text:강함");
    EXPECT_EQ(pieces[0]->tint, Color::FromBytes(0xFF, 0xC0, 0x00));
    EXPECT_NEAR(pieces[1]->screen.x, pieces[0]->screen.xMax(), 1.0f);
    EXPECT_NEAR(pieces[2]->screen.x, pieces[1]->screen.xMax(), 1.0f);

    label.rectTransform()->SetSizeDelta({150, 200});
    label.SetText("中文 한국어 中文 한국어");
    const auto lines = scene.Frame().WithLabel("Label");
    ASSERT_GE(lines.size(), 2u);
    for (const DrawRecord* piece : lines) {
        EXPECT_LE(piece->screen.width, 150.0f) << piece->texture;
    }
    EXPECT_GT(lines[1]->screen.y, lines[0]->screen.y);
}

TEST_F(FontTest, AMissingFallbackIsLoggedOnceAndTheMainFontDrawsBlanks) {
    LogCapture log;
    Font::SetFallbackPath("/nonexistent/fallback.ttc");
    for (const int size : {16, 24}) {
        EXPECT_GT(Font::Measure("中文", size, false).x, 0.0f);
        const auto one = Font::Render("中", size, false);
        const auto other = Font::Render("文", size, false);
        ASSERT_TRUE(one && other);
        EXPECT_EQ(one->Pixels(), other->Pixels()); // both the main font's missing-glyph blank
    }
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& line) {
                                return line.text.find("[Font] - cannot open /nonexistent/fallback.ttc") == 0;
                            }),
              1);
}

// The alpha of `glyphs` laid into a picture of `width` x `height`, the stronger coverage winning where two
// meet, as a run picture merges them.
std::vector<std::uint8_t> Composed(const std::vector<Font::Glyph>& glyphs, int width, int height) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
    for (const Font::Glyph& glyph : glyphs) {
        const Texture& picture = *glyph.picture;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const int tx = static_cast<int>(glyph.offset.x) + x;
                const int ty = static_cast<int>(glyph.offset.y) + y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                    ADD_FAILURE() << "glyph pixel outside the line at " << tx << "," << ty;
                    continue;
                }
                auto& to = alpha[static_cast<std::size_t>(ty) * width + tx];
                to = std::max(to, static_cast<std::uint8_t>(picture.PixelAt(x, y) & 0xFF));
            }
        }
    }
    return alpha;
}

// Glyph pictures land where the run picture has them: laid together they give the run's pixels, in both
// styles, with outlines that reach back past the pen ("Y", "j"), and across the fallback face. (Lines
// whose glyphs' soft edges do not overlap: where they do, the font library merges them its own way.)
TEST_F(FontTest, GlyphsLandWhereTheRunPictureDrawsThem) {
    const struct {
        const char* text;
        int size;
        bool bold;
    } lines[] = {{"Slot 12", 18, false}, {"Lv 30", 16, false}, {"Gold 1,250", 24, false}, {"Party 6/6", 24, false},
                 {"Yak jog", 24, false}, {"Lv 12", 16, true},  {"等级 12", 20, false},    {"한국 ok", 30, true}};
    for (const auto& line : lines) {
        SCOPED_TRACE(std::string(line.text) + " " + std::to_string(line.size) + (line.bold ? " bold" : ""));
        const auto run = Font::Render(line.text, line.size, line.bold);
        std::vector<Font::Glyph> glyphs;
        ASSERT_TRUE(run);
        ASSERT_TRUE(Font::Glyphs(line.text, line.size, line.bold, glyphs));
        EXPECT_GE(glyphs.size(), 4u);
        const std::vector<std::uint8_t> composed = Composed(glyphs, run->Width(), run->Height());
        int differing = 0;
        for (int y = 0; y < run->Height(); ++y) {
            for (int x = 0; x < run->Width(); ++x) {
                differing += composed[static_cast<std::size_t>(y) * run->Width() + x] != (run->PixelAt(x, y) & 0xFF);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Glyphs are drawn once per face, size and style and then shared; each is named for its atlas group.
TEST_F(FontTest, GlyphPicturesAreSharedPerFaceSizeAndStyle) {
    std::vector<Font::Glyph> first;
    std::vector<Font::Glyph> second;
    std::vector<Font::Glyph> bold;
    ASSERT_TRUE(Font::Glyphs("aa", 18, false, first));
    ASSERT_TRUE(Font::Glyphs("a", 18, false, second));
    ASSERT_TRUE(Font::Glyphs("a", 18, true, bold));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].picture, first[1].picture);
    EXPECT_EQ(first[0].picture, second[0].picture);
    EXPECT_NE(bold[0].picture, first[0].picture);
    EXPECT_EQ(first[0].picture->Name(), "glyph:main:18#97");
    EXPECT_EQ(bold[0].picture->Name(), "glyph:main:18b#97");
    std::vector<Font::Glyph> blank;
    EXPECT_TRUE(Font::Glyphs("   ", 18, false, blank));
    EXPECT_TRUE(blank.empty());
}

// Only a few sizes stay open at once; a size closed and opened again measures and draws as it did.
TEST_F(FontTest, AFewSizesStayOpenAndAReopenedSizeMeasuresAndDrawsAsBefore) {
    const Vector2 measured = Font::Measure("Party 6/6", 18, false);
    std::vector<Font::Glyph> before;
    ASSERT_TRUE(Font::Glyphs("Pa", 18, false, before));
    const int sizes = static_cast<int>(font_detail::Face::kMaxOpen) * 2;
    for (int size = 30; size < 30 + sizes; ++size) {
        EXPECT_GT(Font::Measure("Party", size, size % 2 == 0).x, 0.0f);
    }
    const auto& open = font_detail::State().main.open;
    EXPECT_LE(open.size(), font_detail::Face::kMaxOpen);
    EXPECT_FALSE(open.contains({18, false}));
    const Vector2 again = Font::Measure("Party 6/6", 18, false);
    EXPECT_EQ(again.x, measured.x);
    EXPECT_EQ(again.y, measured.y);
    std::vector<Font::Glyph> after;
    ASSERT_TRUE(Font::Glyphs("Pa", 18, false, after));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].picture->Pixels(), before[i].picture->Pixels()) << i;
        EXPECT_EQ(after[i].offset.x, before[i].offset.x) << i;
        EXPECT_EQ(after[i].offset.y, before[i].offset.y) << i;
    }
}

} // namespace
} // namespace engine::test
