// Sliders, text fields and scroll views driven by the scripted pointer and keys.
#include "UiScene.h"
#include "engine/input/Key.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(SliderTest, PressAndDragSetTheValueFromThePointer) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Image& track = UiScene::AddImage("Track", canvas.transform(), {0, 0}, {400, 20});
    Image& fill = UiScene::AddImage("Fill", track.transform(), {0, 0}, {0, 0});
    auto* slider = track.gameObject().AddComponent<Slider>();
    slider->SetRange(0, 100);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill.rectTransform());
    fill.rectTransform()->SetPivot({0, 0.5f});
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&heard](float value) { heard.push_back(value); });
    scene.Frame();

    const float left = 667 - 200;
    int frame = scene.NextFrame();
    scene.script().PointerDown(frame, {left + 100, 375});
    scene.script().PointerMove(frame + 1, {left + 300.4f, 390}); // off the track vertically still drags
    scene.script().PointerMove(frame + 2, {left + 900, 375});    // held to the end of the range
    scene.script().PointerUp(frame + 3, {left + 900, 375});
    scene.Frames(2);
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(Graphics::LastFrame().WithLabel("Fill").at(0)->screen, (Rect{left, 375 - 10, 300, 20}));
    scene.Frames(3);
    EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

    slider->SetValueWithoutNotify(-5);
    EXPECT_EQ(slider->value(), 0);
    slider->SetRange(10, 5); // refused
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(InputFieldTest, TypedKeysEditTheTextAndPasswordModeShowsStars) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Image& box = UiScene::AddImage("Field", canvas.transform(), {0, 0}, {300, 50});
    Text& shown = *UiScene::Node("Shown", box.transform(), {0, 0}, {300, 50}).gameObject().AddComponent<Text>();
    shown.SetRaycastTarget(false);
    auto* field = box.gameObject().AddComponent<InputField>();
    field->SetTextComponent(&shown);
    field->SetContentType(InputContentType::Password);
    field->SetCharacterLimit(4);
    std::string ended;
    field->onEndEdit().AddListener([&ended](const std::string& text) { ended = text; });
    scene.Frame();

    int frame = scene.NextFrame();
    scene.script().TapKey(frame, Key::A); // not focused yet: ignored
    scene.script().Tap(frame + 2, {667, 375});
    scene.script().PressKey(frame + 4, Key::LeftShift);
    scene.script().TapKey(frame + 5, Key::B);
    scene.script().ReleaseKey(frame + 6, Key::LeftShift);
    for (Key key : {Key::C, Key::Digit7, Key::Space, Key::D, Key::Backspace, Key::Return}) {
        frame += 2;
        scene.script().TapKey(frame + 6, key);
    }
    scene.Frames(20);
    EXPECT_EQ(field->text(), "Bc7");
    EXPECT_EQ(shown.text(), "***");
    EXPECT_EQ(ended, "Bc7");
    EXPECT_FALSE(field->isFocused());

    field->SetContentType(InputContentType::Standard);
    field->SetText("<b>");
    scene.Frame();
    EXPECT_EQ(scene.Frame().WithLabel("Shown").at(0)->texture, "text:<b>"); // typed markup shows as typed
}

struct ListScene {
    UiScene scene{1334, 750};
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& viewport = UiScene::Node("Viewport", canvas.transform(), {0, 0}, {300, 200});
    RectTransform& content = UiScene::Node("Content", viewport.transform(), {0, 100}, {300, 10});
    ScrollRect& scroll = *viewport.gameObject().AddComponent<ScrollRect>();
    int clicks = 0;

    ListScene() {
        viewport.gameObject().AddComponent<RectMask>();
        content.SetAnchor({0.5f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetAnchoredPosition({0, 0});
        auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({300, 100});
        grid->SetConstraint(GridConstraint::FixedColumnCount, 1);
        grid->SetResizeToContent(true);
        for (int i = 0; i < 6; ++i) {
            UiScene::AddButton("Row" + std::to_string(i), content.transform(), {}, {1, 1}, clicks);
        }
        scroll.SetContent(&content);
        scroll.SetViewport(&viewport);
        scene.Frame();
    }
};

TEST(ScrollRectTest, MaskClipsTheRowsForDrawingAndForThePointer) {
    ListScene s;
    const DrawList& frame = s.scene.Frame();
    const Rect view{667 - 150, 375 - 100, 300, 200};
    EXPECT_EQ(frame.WithLabel("Row0").at(0)->clip, view);
    EXPECT_EQ(frame.WithLabel("Row5").at(0)->clip, view);
    EXPECT_EQ(frame.WithLabel("Row5").at(0)->screen.y, 375 - 100 + 500);

    s.scene.script().Tap(s.scene.NextFrame(), {667, 375 - 150}); // over Row2, outside the viewport
    s.scene.Frames(3);
    EXPECT_EQ(s.clicks, 0);
    s.scene.script().Tap(s.scene.NextFrame(), {667, 375 + 50}); // Row0
    s.scene.Frames(3);
    EXPECT_EQ(s.clicks, 1);
}

TEST(ScrollRectTest, DragScrollsWithinTheContentWithoutClickingARow) {
    ListScene s;
    int frame = s.scene.NextFrame();
    s.scene.script().PointerDown(frame, {667, 375});
    s.scene.script().PointerMove(frame + 1, {667, 375 + 150});
    s.scene.script().PointerMove(frame + 2, {667, 375 + 250});
    s.scene.Frames(3);
    EXPECT_EQ(s.content.anchoredPosition(), (Vector2{0, 250}));
    s.scene.script().PointerMove(s.scene.NextFrame(), {667, 375 + 900});
    s.scene.script().PointerUp(s.scene.NextFrame() + 1, {667, 375 + 900});
    s.scene.Frames(3);
    EXPECT_EQ(s.content.anchoredPosition(), (Vector2{0, 400})); // the last row's bottom meets the viewport's
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.scene.Frame().WithLabel("Row5").at(0)->screen.y, 375 + 100 - 100);
}

TEST(ScrollRectTest, SnapPositionBringsAChildToTheViewportOrigin) {
    ListScene s;
    s.viewport.SetAnchoredPosition({100, 50});
    RectTransform& row = *s.content.transform().GetChild(3)->gameObject().GetComponent<RectTransform>();
    // Row 3's centre lies 350 below the content's top.
    EXPECT_EQ(s.scroll.SnapPositionToBringChildIntoView(row), (Vector2{-100, -50 + 350}));
    s.scroll.SetViewport(nullptr);
    EXPECT_EQ(s.scroll.SnapPositionToBringChildIntoView(row), (Vector2{}));
}

} // namespace
} // namespace engine::test
