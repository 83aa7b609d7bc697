// Canvas texts: the rich-text markup, and how labels are cut into drawn pieces, coloured and placed.
#include "UiScene.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "tests/support/BatchingSoftwareRenderer.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Checks the markup parser on its own, then whole labels by drawing frames and reading the records
// they leave. On the plain software renderer a piece is one record whose texture name holds its
// text, so splitting, colour and position can all be read from the draw list. The last test draws
// the same label on both kinds of renderer and compares the two. It switches the renderer shared
// through Graphics and has to put it back.
constexpr Color kOrange = Color::FromBytes(0xFF, 0xC0, 0x00);

TEST(RichTextTest, ColourAndBoldTagsInAnyCaseNestAndUnknownTagsStayText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A run is its text, an optional colour and a bold flag; no colour means that no tag set one.
    // In the nested case the inner closing tag returns to green instead of clearing the colour, so
    // open colours must be stacked. A colour name or five hex digits leave the tag in the text
    // without splitting the run, while closing tags with nothing open are dropped.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false}}},
        {"<color=#ffc000>Lv</color> 12", {{"Lv", kOrange, false}, {" 12", std::nullopt, false}}},
        {"<COLOR=#FFC000>Lv</Color>", {{"Lv", kOrange, false}}},
        {"<b>A<color=#ff0000>B</color></B>C",
         {{"A", std::nullopt, true}, {"B", Color::FromBytes(255, 0, 0), true}, {"C", std::nullopt, false}}},
        {"<color=#00ff00>a<color=#0000ff>b</color>c</color>",
         {{"a", Color::FromBytes(0, 255, 0), false},
          {"b", Color::FromBytes(0, 0, 255), false},
          {"c", Color::FromBytes(0, 255, 0), false}}},
        {"<i>x</i> <color=red>y", {{"<i>x</i> <color=red>y", std::nullopt, false}}},
        {"<color=#12345>z", {{"<color=#12345>z", std::nullopt, false}}},
        {"</color></b>left over", {{"left over", std::nullopt, false}}},
    };
    for (const Case& c : cases) {
        // Names the markup in the failure message, since all cases share one expectation.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text), c.runs);
    }
}

// The members are initialised in this order, and the label needs the canvas, which needs the
// running scene. At 1334 x 750 the canvas scale is 1, so sizes in canvas units can be compared
// directly with screen pixels.
struct TextScene {
    UiScene scene{1334, 750};
    Canvas& canvas = Canvas::Create("Canvas");
    Text& label = *UiScene::Node("Label", canvas.transform(), {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
};

TEST(TextTest, RichLabelDrawsOnePiecePerStyleInItsColours) {
    TextScene s;
    s.label.SetFontSize(30);
    s.label.SetColor({1, 1, 1, 0.5f});
    s.label.SetText("<color=#ffc000>Lv</color> 12 <b>bold</b>");
    const auto pieces = s.scene.Frame().WithLabel("Label");
    // Stops the test here on a wrong count, because the lines below index the pieces. The blanks
    // around 12 belong to the middle piece and are not trimmed at the tags.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->texture, "text:Lv");
    EXPECT_EQ(pieces[1]->texture, "text: 12 ");
    EXPECT_EQ(pieces[2]->texture, "text:bold");
    EXPECT_EQ(pieces[0]->tint, (Color{kOrange.r, kOrange.g, kOrange.b, 0.5f})); // the label's alpha still fades it
    EXPECT_EQ(pieces[1]->tint, (Color{1, 1, 1, 0.5f}));
    // Upper-left alignment: one line from the rectangle's top-left corner, pieces side by side.
    EXPECT_EQ(pieces[0]->screen.x, 667 - 300);
    // Screen y grows downwards from the top, so the upper edge of the 200 high rectangle is half
    // its height above the centre: 375 - 100 = 275.
    EXPECT_EQ(pieces[0]->screen.y, 375 - 100);
    EXPECT_EQ(pieces[1]->screen.y, pieces[0]->screen.y);
    EXPECT_NEAR(pieces[1]->screen.x, pieces[0]->screen.xMax(), 1.0f);
    EXPECT_GT(pieces[2]->screen.x, pieces[1]->screen.x);
    EXPECT_NEAR(pieces[0]->screen.height, 35, 3); // about the font's line at 30 pixels
}

TEST(TextTest, AlignmentWrapAndLineBreaksPlaceTheLines) {
    TextScene s;
    s.label.SetFontSize(20);
    s.label.SetAlignment(TextAnchor::MiddleCenter);
    s.label.SetText("centred");
    // Copied out of the draw list, as the test goes on to change the label and draw again.
    const DrawRecord centred = *s.scene.Frame().WithLabel("Label").at(0);
    EXPECT_NEAR(centred.screen.x + centred.screen.width / 2, 667, 1.0f);
    EXPECT_NEAR(centred.screen.y + centred.screen.height / 2, 375, 1.0f);

    s.label.SetAlignment(TextAnchor::UpperLeft);
    s.label.rectTransform()->SetSizeDelta({120, 200});
    s.label.SetText("one two three four\nfive");
    const auto lines = s.scene.Frame().WithLabel("Label");
    // How many words fit into 120 pixels depends on the font, so only a minimum is asked for: the
    // text must wrap at least once besides the forced break.
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A strictly growing y also shows that each line is a single piece, since two pieces side
        // by side would share one.
        EXPECT_GT(lines[i]->screen.y, lines[i - 1]->screen.y);
        EXPECT_EQ(lines[i]->screen.x, lines[0]->screen.x);
    }
    EXPECT_EQ(lines.back()->texture, "text:five");
    s.label.SetWrap(false);
    // Without wrapping only the line break cuts the text, so the first piece runs on past the 120
    // pixel width.
    EXPECT_EQ(s.scene.Frame().WithLabel("Label").at(0)->texture, "text:one two three four");
}

TEST(TextTest, TextFollowsTheCanvasScaleAndCanTurnMarkupOff) {
    UiScene scene(1024, 768);
    Canvas& canvas = Canvas::Create("Canvas");
    Text& label = *UiScene::Node("Label", canvas.transform(), {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
    label.SetFontSize(60);
    label.SetRichText(false);
    label.SetText("<b>x</b>");
    const DrawRecord drawn = *scene.Frame().WithLabel("Label").at(0);
    EXPECT_EQ(drawn.texture, "text:<b>x</b>");
    // The canvas scales by width, 1024 / 1334 or about 0.77, which turns a line of about 70 into
    // 53.7. An unscaled line would miss by 16, far outside the tolerance.
    EXPECT_NEAR(drawn.screen.height, 70 * 1024.0f / 1334.0f, 4.0f); // drawn at 46 pixels, not 60
}

TEST(TextTest, AnUnbrokenTextWiderThanAnyScreenIsRefusedNotDrawn) {
    TextScene s;
    // Has to exist before the frame is drawn, because the refusal is logged during drawing.
    LogCapture log;
    s.label.SetFontSize(40);
    // The long word has no blank to break at and is refused as a whole. The blank after it lets
    // "ok" wrap to a line of its own, where the leading blank is no longer part of the piece.
    s.label.SetText(std::string(4000, 'W') + " ok");
    const auto pieces = s.scene.Frame().WithLabel("Label");
    ASSERT_EQ(pieces.size(), 1u); // the word that fits on its own line is still drawn
    EXPECT_EQ(pieces[0]->texture, "text:ok");
    EXPECT_TRUE(log.Contains("[Font] - text run too wide to draw"));
}

// On a window a label is drawn glyph by glyph from the glyph atlas: the quads of its glyphs cover what the
// run picture covers, the glyphs of one face and size share a page, and a panel of plain rectangles,
// icons and labels of two sizes draws as a single batch.
TEST(TextTest, OnAWindowLabelsAreGlyphQuadsBatchedWithThePanelAroundThem) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Image& panel = UiScene::AddImage("Panel", canvas.transform(), {0, 0}, {300, 120});
    panel.SetColor({0.1f, 0.1f, 0.3f, 0.6f});
    UiScene::AddImage("Icon", panel.transform(), {-100, 30}, {28, 28},
                      Sprite::Create(TestPicture("block-red", FilterMode::Bilinear), {0.5f, 0.5f}));
    auto label = [&](const std::string& name, Vector2 at, int size, const std::string& text) {
        Text* added = UiScene::Node(name, panel.transform(), at, {200, 30}).gameObject().AddComponent<Text>();
        added->SetFontSize(size);
        added->SetText(text);
    };
    label("Name", {20, 30}, 18, "Slot 12");
    label("Level", {20, -10}, 16, "<color=#ffc000>Lv</color> 3");
    UiScene::AddImage("Button", panel.transform(), {100, -40}, {60, 24});
    // Taken on the plain renderer, where the label is one picture, and copied because it is
    // compared with glyphs from a later frame.
    const DrawRecord run = *scene.Frame().WithLabel("Name").at(0);
    ASSERT_EQ(run.texture, "text:Slot 12");

    BatchingSoftwareRenderer window(1334, 750);
    Graphics::SetRenderer(&window);
    const DrawList& frame = scene.Frame();
    // The count covers the whole frame, so the rectangles, the icon and the glyphs of both sizes
    // must all be drawn without a change of texture between them.
    EXPECT_EQ(window.Stats().batches, 1);
    const auto glyphs = frame.WithLabel("Name");
    ASSERT_EQ(glyphs.size(), 6u); // the blank draws nothing
    for (const DrawRecord* glyph : glyphs) {
        EXPECT_TRUE(glyph->texture.starts_with("glyph:main:18#")) << glyph->texture;
        EXPECT_GE(glyph->screen.x, run.screen.x);
        EXPECT_LE(glyph->screen.xMax(), run.screen.xMax());
        EXPECT_GE(glyph->screen.y, run.screen.y);
        EXPECT_LE(glyph->screen.yMax(), run.screen.yMax());
    }
    // The glyphs are L, v and 3; again the blank has no quad, and the colour change does not add
    // one.
    EXPECT_EQ(frame.WithLabel("Level").size(), 3u);
    std::vector<Font::Glyph> pictures;
    ASSERT_TRUE(Font::Glyphs("Slot 12", 18, false, pictures));
    int x = 0;
    int y = 0;
    // The texture a glyph is really drawn from. That it is not the glyph's own picture shows that
    // the picture was placed on a page, and the loop below checks that the other glyphs use the
    // same one.
    const Texture* page = &pictures.front().picture->DrawSource(x, y);
    EXPECT_NE(page, pictures.front().picture.get());
    for (const Font::Glyph& glyph : pictures) {
        EXPECT_EQ(&glyph.picture->DrawSource(x, y), page);
    }
    // Graphics still points at window, which is destroyed before scene because locals go in
    // reverse order, so the scene's own renderer is put back while both exist.
    Graphics::SetRenderer(&scene.renderer());
}

} // namespace
} // namespace engine::test
