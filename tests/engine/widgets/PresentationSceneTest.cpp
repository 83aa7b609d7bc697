// The presentation test scene at both screen shapes: world sprites at several sorting orders, a
// soft-clipped widget panel sorted among them, and an overlay canvas with a picture, a rich-text label,
// a button and a slider. The draw list and the screenshot must agree on order, places and clipping.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "tests/engine/ui/UiScene.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct ScreenShape {
    int width;
    int height;
};

SpriteRenderer& AddSprite(const std::string& name, const std::string& picture, Vector3 position, int order) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(TestSprite(picture));
    sprite->SetSortingOrder(order);
    return *sprite;
}

template <class W> W& AddWidget(const std::string& name, Transform& parent, Vector3 position, int w, int h, int depth) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(position);
    W* widget = object->AddComponent<W>();
    widget->SetSize(w, h);
    widget->SetDepth(depth);
    return *widget;
}

// World: one unit per pixel, origin at the screen's centre. The panel sits at (200, -150) and shows
// 200 x 100 units about its centre, fading over 20 units inside its left and right edges.
void BuildScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(Screen::height() / 2.0f);
    AddSprite("Tree", "disc-green", {-280, 10, 0}, 10);
    AddSprite("Ground", "block-red", {-300, 0, 0}, 0);
    AddSprite("Rock", "peak-blue", {-320, -10, 0}, 5);

    GameObject* dialog = GameObject::Create("Dialog");
    dialog->transform().SetLocalPosition({200, -150, 0});
    auto* panel = dialog->AddComponent<WidgetPanel>();
    panel->SetSortingOrder(7);
    panel->SetClipping(PanelClipping::SoftClip);
    panel->SetClipRegion({0, 0}, {200, 100}, {20, 0});
    // Made out of depth order, so that creation order cannot pass for sorting.
    AddWidget<WidgetSprite>("Face", dialog->transform(), {-90, 0, 0}, 32, 32, 2).SetSprite(TestSprite("sheet"));
    auto& name = AddWidget<WidgetLabel>("Name", dialog->transform(), {0, 20, 0}, 160, 30, 1);
    name.SetText("[ff0000]Red[-] text");
    name.SetFontSize(20);
    AddWidget<WidgetSprite>("Frame", dialog->transform(), {0, 0, 0}, 240, 120, 0).SetSprite(TestSprite("block-red"));

    Canvas& canvas = Canvas::Create("Canvas");
    Image& portrait = UiScene::AddImage("Portrait", canvas.transform(), {20, -20}, {10, 10}, TestSprite("disc-green"));
    portrait.SetNativeSize();
    portrait.rectTransform()->SetAnchor({0, 1});
    portrait.rectTransform()->SetPivot({0, 1});
    portrait.rectTransform()->SetAnchoredPosition({20, -20});
    Text& title = *UiScene::Node("Title", canvas.transform(), {0, 300}, {600, 60}).gameObject().AddComponent<Text>();
    title.SetFontSize(40);
    title.SetText("<color=#ffc000>Lv</color> <b>12</b>");
    int clicks = 0;
    Button& ok = UiScene::AddButton("Ok", canvas.transform(), {}, {160, 60}, clicks);
    ok.onClick().RemoveAllListeners();
    ok.GetComponent<Image>()->SetSprite(TestSprite("block-red"));
    ok.GetComponent<RectTransform>()->SetAnchor({1, 0});
    ok.GetComponent<RectTransform>()->SetPivot({1, 0});
    ok.GetComponent<RectTransform>()->SetAnchoredPosition({-30, 30});
    Image& track = UiScene::AddImage("Volume", canvas.transform(), {0, -250}, {400, 20});
    track.SetColor({0.2f, 0.2f, 0.2f, 1});
    Image& fill = UiScene::AddImage("VolumeFill", track.transform(), {}, {0, 0});
    fill.SetColor({0, 0, 1, 1});
    auto* slider = track.gameObject().AddComponent<Slider>();
    slider->SetFillRect(fill.rectTransform());
    slider->SetValue(0.5f);
}

class PresentationSceneTest : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(PresentationSceneTest, DrawListKeepsSortingOrderPanelDepthClipAndCanvasPlaces) {
    const ScreenShape shape = GetParam();
    UiScene scene(shape.width, shape.height);
    BuildScene();
    const DrawList& frame = scene.Frame();

    const std::vector<std::string> expected{"Ground",   "Rock",  "Frame", "Name",  "Name", "Face",   "Tree",
                                            "Portrait", "Title", "Title", "Title", "Ok",   "Volume", "VolumeFill"};
    ASSERT_EQ(frame.Labels(), expected);
    const float cx = shape.width / 2.0f;
    const float cy = shape.height / 2.0f;
    EXPECT_EQ(frame.WithLabel("Ground").at(0)->screen, (Rect{cx - 300 - 32, cy - 32, 64, 64}));
    EXPECT_EQ(frame.WithLabel("Tree").at(0)->screen, (Rect{cx - 280 - 32, cy - 10 - 32, 64, 64}));
    EXPECT_FALSE(frame.WithLabel("Tree").at(0)->clip.has_value());

    // The panel: everything clipped to its region; the face fades inside the soft left edge.
    const Rect clip{cx + 100, cy + 100, 200, 100};
    for (const char* label : {"Frame", "Name", "Face"}) {
        for (const DrawRecord* record : frame.WithLabel(label)) {
            EXPECT_EQ(record->clip, clip) << label;
        }
    }
    EXPECT_EQ(frame.WithLabel("Frame").at(0)->screen, (Rect{cx + 200 - 120, cy + 150 - 60, 240, 120}));
    EXPECT_FLOAT_EQ(frame.WithLabel("Face").at(0)->tint.a, 0.5f);
    EXPECT_EQ(frame.WithLabel("Frame").at(0)->tint, Color::White());
    EXPECT_EQ(frame.WithLabel("Name").at(0)->texture, "text:Red");
    EXPECT_EQ(frame.WithLabel("Name").at(0)->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.WithLabel("Name").at(1)->texture, "text: text");

    // The canvas, laid out on 1334 x 750 and scaled to the screen's width.
    const float k = shape.width / 1334.0f;
    auto expectNear = [](const Rect& actual, const Rect& wanted) {
        EXPECT_NEAR(actual.x, wanted.x, 0.01f);
        EXPECT_NEAR(actual.y, wanted.y, 0.01f);
        EXPECT_NEAR(actual.width, wanted.width, 0.01f);
        EXPECT_NEAR(actual.height, wanted.height, 0.01f);
    };
    expectNear(frame.WithLabel("Portrait").at(0)->screen, {20 * k, 20 * k, 64 * k, 64 * k});
    expectNear(frame.WithLabel("Ok").at(0)->screen, {shape.width - 190 * k, shape.height - 90 * k, 160 * k, 60 * k});
    expectNear(frame.WithLabel("VolumeFill").at(0)->screen, {cx - 200 * k, cy + 240 * k, 200 * k, 20 * k});
    EXPECT_EQ(frame.WithLabel("Title").at(0)->texture, "text:Lv");
    EXPECT_EQ(frame.WithLabel("Title").at(2)->texture, "text:12");
    EXPECT_FALSE(frame.WithLabel("Ok").at(0)->clip.has_value());
}

TEST_P(PresentationSceneTest, ScreenshotShowsTheLayersInOrderAndThePanelCutAtItsClip) {
    const ScreenShape shape = GetParam();
    UiScene scene(shape.width, shape.height);
    BuildScene();
    scene.Frame();

    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("presentation-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
    ASSERT_TRUE(Graphics::CaptureScreenshot(file.string()));
    const auto shot = Texture::FromPng(ReadFileBytes(file.string()), FilterMode::Point, "screenshot");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), shape.width);
    const int cx = shape.width / 2;
    const int cy = shape.height / 2;
    const float k = shape.width / 1334.0f;

    EXPECT_EQ(shot->PixelAt(cx - 330, cy - 25), kRed);    // the ground alone
    EXPECT_EQ(shot->PixelAt(cx - 280, cy - 10), kGreen);  // the tree (order 10) over the ground
    EXPECT_EQ(shot->PixelAt(cx - 300, cy + 25), kBlue);   // the rock (order 5) over the ground
    EXPECT_EQ(shot->PixelAt(cx + 200, cy + 170), kRed);   // the panel's frame inside the clip
    EXPECT_EQ(shot->PixelAt(cx + 310, cy + 150), kBlack); // the frame beyond the clip is cut
    EXPECT_EQ(shot->PixelAt(cx + 200, cy + 95), kBlack);  // and so is its top edge, 10 units outside
    EXPECT_NE(shot->PixelAt(cx + 110, cy + 150), kRed);   // the face half-faded over the frame
    EXPECT_EQ(shot->PixelAt(static_cast<int>(52 * k), static_cast<int>(52 * k)), kGreen); // portrait
    EXPECT_EQ(shot->PixelAt(shape.width - static_cast<int>(110 * k), shape.height - static_cast<int>(60 * k)),
              kRed);                                                                                       // the button
    EXPECT_EQ(shot->PixelAt(cx - static_cast<int>(100 * k), cy + static_cast<int>(250 * k)), 0x0000FFFFu); // fill
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PresentationSceneTest,
                         ::testing::Values(ScreenShape{1334, 750}, ScreenShape{1024, 768}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace engine::test
