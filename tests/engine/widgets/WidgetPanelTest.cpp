// Panels and widgets drawn among the world sprites: depth orders, nested clipping, soft edges, colour
// codes of labels and grids.
#include "WidgetFixture.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetLabel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine::test {
namespace {

// Pins how codes nest: a colour code opens a colour over the current one and "[-]" goes back to
// the one before, so the parser has to remember the open colours and not just the last.
TEST(WidgetLabelTest, ColourCodesStartAndEndColoursAndOtherBracketsStayText) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color teal = Color::FromBytes(0x00, 0x80, 0x80);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // In the third case teal opens inside red, so the first "[-]" gives z red again and the second
    // leaves w without a colour. Hex digits count in either case. A bracket that holds five digits
    // or non-hex letters stays in the text, and the text around it remains one run. A "[-]" with
    // no colour open is swallowed and makes no empty run.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false}}},
        {"a[ff0000]bc[-]d", {{"a", std::nullopt, false}, {"bc", red, false}, {"d", std::nullopt, false}}},
        {"[FF0000]x[008080]y[-]z[-]w",
         {{"x", red, false}, {"y", teal, false}, {"z", red, false}, {"w", std::nullopt, false}}},
        {"[ and [12345] and [gggggg]", {{"[ and [12345] and [gggggg]", std::nullopt, false}}},
        {"[-][-]end", {{"end", std::nullopt, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WidgetLabel::ParseColorCodes(c.text), c.runs);
    }
}

// The panel's depth is compared first and the widget's depth just inside its panel: TopA at -2
// still draws after BottomB at 0, since its panel has 3 against 1.
TEST(WidgetPanelTest, PanelsDrawByDepthAndWidgetsByDepthWithinThem) {
    WidgetScene s;
    WidgetPanel& top = WidgetScene::Panel("Top", {0, 0, 0}, 3);
    WidgetPanel& bottom = WidgetScene::Panel("Bottom", {0, 0, 0}, 1);
    WidgetScene::Sprite("TopB", top.transform(), {0, 0, 0}, 10, 5);
    WidgetScene::Sprite("TopA", top.transform(), {0, 0, 0}, 10, -2);
    WidgetSprite& shared = WidgetScene::Sprite("BottomB", bottom.transform(), {0, 0, 0}, 10, 0);
    WidgetScene::Sprite("BottomA", bottom.transform(), {0, 0, 0}, 10, 0); // equal depth: hierarchy order
    // Its depth of 9 would put it last within Bottom if an inactive object were drawn, so its
    // absence from the labels shows that it is left out.
    WidgetScene::Sprite("Hidden", bottom.transform(), {0, 0, 0}, 10, 9).gameObject().SetActive(false);
    EXPECT_EQ(s.scene.Frame().Labels(), (std::vector<std::string>{"BottomB", "BottomA", "TopA", "TopB"}));
    // Both orders change between two frames of the same scene, so an order kept from the first
    // frame would fail here. Bottom goes from 1 to 4 and passes Top at 3; BottomB at 1 now follows
    // BottomA at 0.
    shared.SetDepth(1);
    bottom.SetDepth(4);
    EXPECT_EQ(s.scene.Frame().Labels(), (std::vector<std::string>{"TopA", "TopB", "BottomA", "BottomB"}));
}

// Screen rectangles count from the top left with y downwards, and the world's origin lies at (667,
// 375). Outer stands at x 100, so its region of 200 by 200 covers x 667 to 867 and y 275 to 475.
TEST(WidgetPanelTest, NestedPanelIsClippedByItsParentAndSoftEdgesFadeWidgets) {
    WidgetScene s;
    WidgetPanel& outer = WidgetScene::Panel("Outer", {100, 0, 0});
    outer.SetClipping(PanelClipping::SoftClip);
    // The last pair is the width of the soft edge along x and y: nothing fades sideways, while the
    // alpha falls over the last 40 units at the top and bottom.
    outer.SetClipRegion({0, 0}, {200, 200}, {0, 40});
    GameObject* innerObject = GameObject::Create("Inner", &outer.transform());
    innerObject->transform().SetLocalPosition({50, 0, 0});
    auto* inner = innerObject->AddComponent<WidgetPanel>();
    // Puts the inner panel after the outer one, which is why Deep comes last in the labels.
    inner->SetDepth(1);
    inner->SetClipping(PanelClipping::SoftClip);
    inner->SetClipRegion({0, 0}, {200, 50});
    WidgetScene::Sprite("Centre", outer.transform(), {0, 0, 0}, 20, 0);
    WidgetScene::Sprite("NearTop", outer.transform(), {0, 80, 0}, 20, 0);  // 20 inside the top edge
    WidgetScene::Sprite("PastTop", outer.transform(), {0, 110, 0}, 20, 0); // centre outside: faded away
    WidgetScene::Sprite("Deep", innerObject->transform(), {0, 0, 0}, 20, 0);

    const DrawList& frame = s.scene.Frame();
    EXPECT_EQ(frame.Labels(), (std::vector<std::string>{"Centre", "NearTop", "Deep"}));
    EXPECT_EQ(frame.WithLabel("Centre").at(0)->clip, (Rect{667, 275, 200, 200}));
    // The sprite's centre is 20 units inside an edge that is 40 wide, so 20 / 40 gives half the
    // alpha.
    EXPECT_FLOAT_EQ(frame.WithLabel("NearTop").at(0)->tint.a, 0.5f);
    EXPECT_EQ(frame.WithLabel("Centre").at(0)->tint.a, 1.0f);
    // The inner region alone covers x 717 to 917 and y 350 to 400. The outer one ends at x 867,
    // which cuts the width from 200 to 150; the height of 50 lies wholly inside it.
    EXPECT_EQ(frame.WithLabel("Deep").at(0)->clip, (Rect{667 + 50, 375 - 25, 150, 50})); // both clips
    // The quad itself is not cut: it keeps its full 20 by 20 around x 817, the sum of both panels'
    // offsets, and the clip travels beside it in the record.
    EXPECT_EQ(frame.WithLabel("Deep").at(0)->screen, (Rect{667 + 150 - 10, 375 - 10, 20, 20}));
}

TEST(WidgetPanelTest, WidgetPivotFlipAndTintShapeTheQuad) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    WidgetSprite& sprite = WidgetScene::Sprite("Arrow", panel.transform(), {10, 20, 0}, 0, 0);
    sprite.SetSize(40, 30);
    // With this pivot the unflipped quad would run right from x 677 to 717 and down from y 355.
    // The flip turns it to x 637 to 677 and leaves y alone.
    sprite.SetPivot({0, 1}); // top-left
    sprite.SetFlipX(true);
    sprite.SetColor({1, 0, 0, 0.5f});
    const DrawRecord drawn = *s.scene.Frame().WithLabel("Arrow").at(0);
    // Mirrored about its pivot, so it extends to the left of it.
    EXPECT_EQ(drawn.screen, (Rect{667 + 10 - 40, 375 - 20, 40, 30}));
    EXPECT_TRUE(drawn.flipX);
    EXPECT_EQ(drawn.tint, (Color{1, 0, 0, 0.5f}));
}

// The inactive cell 1 takes no place, so cells 0, 2, 3, 4 and 5 fill places 0 to 4, and a cell's
// number is not its place.
TEST(WidgetGridTest, RepositionLaysOutActiveChildrenInLines) {
    WidgetScene s;
    GameObject* grid = GameObject::Create("Grid");
    auto* layout = grid->AddComponent<WidgetGrid>();
    layout->SetCellSize(50, 40);
    layout->SetMaxPerLine(3);
    std::vector<Transform*> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(&GameObject::Create("Cell" + std::to_string(i), &grid->transform())->transform());
    }
    cells[1]->gameObject().SetActive(false);
    s.scene.Frame(); // placed when the grid starts
    // Cell 2 has place 1, one cell width to the right. Cell 5 has place 4, which with three to a
    // line is the second line's second column; lines grow towards negative y.
    EXPECT_EQ(cells[2]->localPosition(), (Vector3{50, 0, 0}));
    EXPECT_EQ(cells[5]->localPosition(), (Vector3{50, -40, 0}));
    layout->SetArrangement(GridArrangement::Vertical);
    // No frame runs after the change of arrangement, so this call has to move the cells at once.
    // Lines are now columns of three: cell 3 at place 2 lands two cells down, and cell 4 at place
    // 3 opens the next column.
    layout->Reposition();
    EXPECT_EQ(cells[3]->localPosition(), (Vector3{0, -80, 0}));
    EXPECT_EQ(cells[4]->localPosition(), (Vector3{50, 0, 0}));
}

TEST(WidgetPanelTest, AFillDrawsThatShareOfTheWidgetFromTheLeftAndNothingAtZero) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    WidgetSprite& bar = WidgetScene::Sprite("Bar", panel.transform(), {0, 0, 0}, 0, 0);
    bar.SetSize(200, 10);
    bar.SetSprite(TestSprite("bar"));
    struct Case {
        float fill;
        float shown; // share drawn
    };
    // Finite values are held to the range 0 to 1, but infinity and NaN count as empty, so infinity
    // does not behave like 3. One bar is used throughout, so going from 0.25 to 3 also shows that
    // a shortened bar grows back.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f},
                          Case{std::numeric_limits<float>::infinity(), 0.0f}, Case{std::nanf(""), 0.0f}}) {
        SCOPED_TRACE(c.fill);
        bar.SetFillAmount(c.fill);
        const DrawList& frame = s.scene.Frame();
        // At zero the widget leaves no record at all, rather than one of zero width, so there is
        // no rectangle to compare.
        if (c.shown == 0.0f) {
            EXPECT_TRUE(frame.WithLabel("Bar").empty());
            continue;
        }
        ASSERT_EQ(frame.WithLabel("Bar").size(), 1u);
        const auto& drawn = *frame.WithLabel("Bar").at(0);
        // The left edge stays at x 567 whatever the fill, and just the width shrinks: a fill of
        // 0.25 gives 50 of the 200.
        EXPECT_EQ(drawn.screen, (Rect{667 - 100, 375 - 5, 200 * c.shown, 10}));
    }
}

} // namespace
} // namespace engine::test
