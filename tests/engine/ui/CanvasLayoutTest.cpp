// Where canvas elements land on screen: the scaler, anchors and pivots, direct local positions, and
// the drawing order of the hierarchy and of canvases.
#include "UiScene.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST(CanvasLayoutTest, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1334, 750, 0.0f, 1.0f},         {1334, 750, 1.0f, 1.0f},  {1024, 768, 0.0f, 1024.0f / 1334.0f},
        {1024, 768, 1.0f, 768.0f / 750}, {2668, 1500, 0.5f, 2.0f}, {1024, 768, 0.5f, 0.8866f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        UiScene scene(c.width, c.height);
        Canvas& canvas = Canvas::Create("Canvas");
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.width), 0.01f);
    }
}

TEST(CanvasLayoutTest, AnchorsPlaceElementsAtTheEdgesOfEachScreenShape) {
    struct Case {
        int width, height;
        Rect topRight, bottomLeft, stretched;
    };
    const float k = 1024.0f / 1334.0f; // the tablet screen, matching width
    const Case cases[] = {
        {1334, 750, {1224, 10, 100, 50}, {20, 750 - 30 - 40, 80, 40}, {0, 0, 1334, 750}},
        {1024,
         768,
         {1024 - 110 * k, 10 * k, 100 * k, 50 * k},
         {20 * k, 768 - 70 * k, 80 * k, 40 * k},
         {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiScene scene(c.width, c.height);
        Canvas& canvas = Canvas::Create("Canvas");
        Image& topRight = UiScene::AddImage("TopRight", canvas.transform(), {}, {100, 50});
        topRight.rectTransform()->SetAnchor({1, 1});
        topRight.rectTransform()->SetPivot({1, 1});
        topRight.rectTransform()->SetAnchoredPosition({-10, -10});
        Image& bottomLeft = UiScene::AddImage("BottomLeft", canvas.transform(), {}, {80, 40});
        bottomLeft.rectTransform()->SetAnchor({0, 0});
        bottomLeft.rectTransform()->SetPivot({0, 0});
        bottomLeft.rectTransform()->SetAnchoredPosition({20, 30});
        Image& stretched = UiScene::AddImage("Stretched", canvas.transform(), {}, {0, 0});
        stretched.rectTransform()->SetAnchors({0, 0}, {1, 1});

        const DrawList& frame = scene.Frame();
        ExpectNear(frame.WithLabel("TopRight").at(0)->screen, c.topRight);
        ExpectNear(frame.WithLabel("BottomLeft").at(0)->screen, c.bottomLeft);
        ExpectNear(frame.WithLabel("Stretched").at(0)->screen, c.stretched);
    }
}

TEST(CanvasLayoutTest, LocalPositionAndAnchoredPositionFollowEachOther) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& rect = UiScene::Node("Header", canvas.transform(), {0, 0}, {200, 40});
    rect.SetAnchor({0.5f, 1.0f}); // top centre: 375 above the canvas centre
    rect.SetAnchoredPosition({-1000, -65});
    EXPECT_EQ(rect.transform().localPosition(), (Vector3{-1000, 375 - 65, 0}));
    rect.transform().SetLocalPosition({50, 300, 0});
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{50, -75}));

    // A screen of another shape moves what is anchored to an edge, not what was placed by hand later.
    scene.Frame();
    Screen::SetSize(1334, 1000, false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{50, -75}));
    EXPECT_EQ(rect.transform().localPosition(), (Vector3{50, 500 - 75, 0}));
    Screen::SetSize(1334, 750, false);
}

TEST(CanvasLayoutTest, ImageNativeSizeAndFillCropTheQuadAndThePicture) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Image& bar = UiScene::AddImage("Bar", canvas.transform(), {0, 0}, {10, 10}, TestSprite("sheet"));
    bar.SetNativeSize();
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.25f);
    const DrawRecord* drawn = scene.Frame().WithLabel("Bar").at(0);
    EXPECT_EQ(drawn->screen, (Rect{667 - 32, 375 - 16, 16, 32}));
    bar.SetFillOrigin(FillOrigin::Right);
    EXPECT_EQ(scene.Frame().WithLabel("Bar").at(0)->screen, (Rect{667 + 16, 375 - 16, 16, 32}));
    EXPECT_EQ(scene.Pixel(667 + 24, 375), kMagenta); // the right quarter of the sheet
    bar.SetFillAmount(0.0f);
    EXPECT_TRUE(scene.Frame().WithLabel("Bar").empty());
}

TEST(CanvasLayoutTest, DrawOrderFollowsTheHierarchyAndCanvasSortingOrder) {
    UiScene scene(1334, 750);
    Canvas& front = Canvas::Create("Front");
    front.SetSortingOrder(5);
    UiScene::AddImage("FrontImage", front.transform(), {0, 0}, {10, 10});
    Canvas& back = Canvas::Create("Back");
    Image& parent = UiScene::AddImage("Parent", back.transform(), {0, 0}, {100, 100});
    Image& child = UiScene::AddImage("Child", parent.transform(), {0, 0}, {50, 50});
    UiScene::AddImage("GrandChild", child.transform(), {0, 0}, {20, 20});
    UiScene::AddImage("Sibling", back.transform(), {0, 0}, {100, 100});
    UiScene::AddImage("Hidden", back.transform(), {0, 0}, {100, 100}).gameObject().SetActive(false);
    UiScene::AddImage("Faded", back.transform(), {0, 0}, {100, 100})
        .gameObject()
        .AddComponent<CanvasGroup>()
        ->SetAlpha(0.0f);

    EXPECT_EQ(scene.Frame().Labels(),
              (std::vector<std::string>{"Parent", "Child", "GrandChild", "Sibling", "FrontImage"}));
}

TEST(CanvasLayoutTest, GridPlacesCellsRowByRowAndGrowsToHoldThem) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& list = UiScene::Node("List", canvas.transform(), {0, 0}, {300, 10});
    list.SetPivot({0, 1});
    auto* grid = list.gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding(4, 0, 6, 8);
    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    grid->SetResizeToContent(true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&UiScene::Node("Cell" + std::to_string(i), list.transform(), {}, {1, 1}));
    }
    cells[3]->gameObject().SetActive(false); // skipped: the fifth cell takes its place
    scene.Frame();
    EXPECT_EQ(cells[0]->transform().localPosition(), (Vector3{4 + 50, -6 - 25, 0}));
    EXPECT_EQ(cells[1]->transform().localPosition(), (Vector3{4 + 110 + 50, -6 - 25, 0}));
    EXPECT_EQ(cells[4]->transform().localPosition(), (Vector3{4 + 110 + 50, -6 - 55 - 25, 0}));
    EXPECT_EQ(cells[2]->size(), (Vector2{100, 50}));
    EXPECT_EQ(list.size(), (Vector2{4 + 210, 6 + 105 + 8}));
}

// While told to, grows its rectangle by 100 units of width every frame, in Update.
class Grower : public Behaviour<Grower> {
public:
    void Update() override {
        if (growing) {
            RectTransform* rect = GetComponent<RectTransform>();
            rect->SetSizeDelta(rect->sizeDelta() + Vector2{100, 0});
        }
    }
    bool growing = false;
};

// The layout is worked out only when something it follows changed, and then once in the frame: pointer
// tests between frames use the layout the frame was drawn with. What Update changes shows in that frame.
TEST(CanvasLayoutTest, LayoutIsRedoneOnlyAfterAChangeAndAtMostOnceAFrame) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& panel = UiScene::Node("Panel", canvas.transform(), {0, 0}, {400, 200});
    Grower& grower = *panel.gameObject().AddComponent<Grower>();
    int clicks = 0;
    Button& corner = UiScene::AddButton("Corner", panel.transform(), {}, {40, 40}, clicks);
    corner.GetComponent<RectTransform>()->SetAnchor({1, 1}); // its centre on the panel's top-right corner
    scene.Frame();
    const std::uint64_t settled = Canvas::LayoutCount();

    // The pointer wanders over the canvas; nothing changes, so nothing is laid out again.
    const int first = scene.NextFrame();
    for (int i = 0; i < 5; ++i) {
        scene.script().PointerMove(first + i, {600.0f + i * 10, 400.0f});
    }
    scene.Frames(5);
    EXPECT_EQ(Canvas::LayoutCount(), settled);

    // The panel grows each frame: one layout a frame, and the corner drawn where the new size puts it.
    grower.growing = true;
    for (int i = 0; i < 3; ++i) {
        scene.script().PointerMove(scene.NextFrame(), {650.0f, 420.0f});
        const DrawRecord drawn = *scene.Frame().WithLabel("Corner").at(0);
        EXPECT_EQ(drawn.screen.x, 667 + 200 + 50 * (i + 1) - 20) << i;
    }
    EXPECT_EQ(Canvas::LayoutCount(), settled + 3);

    // A press lands on the corner where the last frame showed it.
    grower.growing = false;
    const Vector2 shown{667 + 200 + 50 * 3, 375 + 100};
    scene.script().PointerDown(scene.NextFrame(), shown);
    scene.script().PointerUp(scene.NextFrame() + 1, shown);
    scene.Frames(3);
    EXPECT_EQ(clicks, 1);
}

// Sizes follow at once, without waiting for a frame, whatever they depend on changes: a parent's size, a
// new parent, the screen.
TEST(CanvasLayoutTest, SizesFollowParentsReparentingAndTheScreenAtOnce) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& wide = UiScene::Node("Wide", canvas.transform(), {0, 0}, {600, 100});
    RectTransform& narrow = UiScene::Node("Narrow", canvas.transform(), {0, 0}, {200, 100});
    RectTransform& fill = UiScene::Node("Fill", wide.transform(), {0, 0}, {-20, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(fill.size(), (Vector2{580, 100}));
    wide.SetSizeDelta({800, 50});
    EXPECT_EQ(fill.size(), (Vector2{780, 50}));
    fill.transform().SetParent(&narrow.transform(), false);
    EXPECT_EQ(fill.size(), (Vector2{180, 100}));
    fill.transform().SetParent(&canvas.transform(), false);
    EXPECT_EQ(fill.size(), (Vector2{1314, 750}));
    Screen::SetSize(1334, 1000, false);
    EXPECT_EQ(fill.size(), (Vector2{1314, 1000}));
    Screen::SetSize(1334, 750, false);
    EXPECT_EQ(fill.size(), (Vector2{1314, 750}));
}

} // namespace
} // namespace engine::test
