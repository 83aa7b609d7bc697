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

// Every pointer event gets a frame of its own, so the test can stop midway through the drag, check
// the fill, and then play the rest.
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

    // The track is 400 wide and centred at 667, so it spans 467 to 867 and 4 units of travel are
    // worth 1 of value.
    const float left = 667 - 200;
    int frame = scene.NextFrame();
    scene.script().PointerDown(frame, {left + 100, 375});
    // 300.4 / 400 of the range is 75.1, which whole numbers turn into 75.
    scene.script().PointerMove(frame + 1, {left + 300.4f, 390}); // off the track vertically still drags
    scene.script().PointerMove(frame + 2, {left + 900, 375});    // held to the end of the range
    scene.script().PointerUp(frame + 3, {left + 900, 375});
    // Runs only the press and the first move, so the fill is checked at 75: three quarters of 400
    // is 300 wide.
    scene.Frames(2);
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(Graphics::LastFrame().WithLabel("Fill").at(0)->screen, (Rect{left, 375 - 10, 300, 20}));
    scene.Frames(3);
    // The last move lies 500 past the track's end and gives 100. The release at the same spot adds
    // no fourth entry.
    EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

    // Below the range, so it is held to 0; the listener's count stays at 3.
    slider->SetValueWithoutNotify(-5);
    EXPECT_EQ(slider->value(), 0);
    slider->SetRange(10, 5); // refused
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(heard.size(), 3u);
}

// A 300 x 50 field in the middle of the screen with its label "Shown", noting the text its edit ended with.
struct FieldScene {
    // Members are initialised in the order they are declared, so the scene must come first: the
    // canvas and everything on it are created within it.
    UiScene scene{1334, 750};
    Canvas& canvas = Canvas::Create("Canvas");
    Image& box = UiScene::AddImage("Field", canvas.transform(), {0, 0}, {300, 50});
    Text& shown = *UiScene::Node("Shown", box.transform(), {0, 0}, {300, 50}).gameObject().AddComponent<Text>();
    InputField& field = *box.gameObject().AddComponent<InputField>();
    std::string ended;

    FieldScene() {
        // The label covers the box exactly; taking it out of pointer tests leaves the tap to the
        // field.
        shown.SetRaycastTarget(false);
        field.SetTextComponent(&shown);
        // The listener keeps this object's address, so a FieldScene must stay where it was built.
        field.onEndEdit().AddListener([this](const std::string& text) { ended = text; });
        scene.Frame();
    }
    // Clicks the field; returns the first frame after the click.
    int Focus() {
        const int frame = scene.NextFrame();
        scene.script().Tap(frame, {667, 375});
        scene.Frames(2);
        return frame + 2;
    }
};

TEST(InputFieldTest, TypedTextEntersAnEmailAddressOnceAndReturnEndsTheEdit) {
    FieldScene s;
    // The frame below uses up this text before the click, so none of it may turn up in the final
    // string.
    s.scene.script().TypeText(s.scene.NextFrame(), "ignored"); // not focused yet
    s.scene.Frame();
    int frame = s.Focus();
    // A desktop sends the key press and the text of one keystroke together: the text types, the key does not.
    s.scene.script().TapKey(frame, Key::J);
    s.scene.script().TypeText(frame, "j");
    s.scene.script().TypeText(frame + 1, "o.doe-1_x+tag");
    s.scene.script().TypeText(frame + 2, "@mail.example");
    // Removes the last "e" of "example"; the next text types it again, followed by a space and a
    // two-byte character.
    s.scene.script().TapKey(frame + 3, Key::Backspace);
    s.scene.script().TypeText(frame + 4, "e \xC3\xA9");
    s.scene.script().TapKey(frame + 6, Key::Return);
    // Return ended the edit two frames earlier, so this text must not be added.
    s.scene.script().TypeText(frame + 8, "after");
    // Ten frames reach frame + 9, one past the last scripted input.
    s.scene.Frames(10);
    EXPECT_EQ(s.field.text(), "jo.doe-1_x+tag@mail.example \xC3\xA9");
    EXPECT_EQ(s.shown.text(), s.field.text());
    EXPECT_EQ(s.ended, s.field.text());
    EXPECT_FALSE(s.field.isFocused());

    s.field.SetText("<b>");
    s.scene.Frame();
    EXPECT_EQ(s.scene.Frame().WithLabel("Shown").at(0)->texture, "text:<b>"); // typed markup shows as typed
}

TEST(InputFieldTest, LimitCountsCharactersAndBackspaceRemovesWholeOnesWhilePasswordsShowStars) {
    FieldScene s;
    s.field.SetContentType(InputContentType::Password);
    s.field.SetCharacterLimit(4);
    const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC", face = "\xF0\x9F\x98\x80"; // 2, 3 and 4 bytes
    int frame = s.Focus();
    s.scene.script().TypeText(frame, e + euro);
    // The limit of 4 is already half used by the two characters before. The four that fit take 2 +
    // 3 + 4 + 1 = 10 bytes, so a limit counted in bytes would cut the text short.
    s.scene.script().TypeText(frame + 1, face + "ab"); // only the face and "a" fit
    s.scene.script().TypeText(frame + 2, "c");
    s.scene.Frames(3);
    EXPECT_EQ(s.field.text(), e + euro + face + "a");
    // One star for each character, not for each of the 10 bytes.
    EXPECT_EQ(s.shown.text(), "****");

    struct Step {
        std::string text;
        std::string shown;
    };
    // Starts from four characters and removes one per step, whatever its byte length. The repeated
    // empty step presses Backspace on an already empty text, which must change nothing.
    for (const Step& step :
         std::vector<Step>{{e + euro + face, "***"}, {e + euro, "**"}, {e, "*"}, {"", ""}, {"", ""}}) {
        s.scene.script().TapKey(s.scene.NextFrame(), Key::Backspace);
        s.scene.Frames(2);
        EXPECT_EQ(s.field.text(), step.text);
        EXPECT_EQ(s.shown.text(), step.shown);
    }

    // Zero means no limit, so all six characters are kept.
    s.field.SetCharacterLimit(0);
    s.field.SetText("abcdef");
    s.field.SetCharacterLimit(3); // a text over a lowered limit is kept, and typing adds nothing
    s.scene.script().TypeText(s.scene.NextFrame(), "g");
    s.scene.Frame();
    EXPECT_EQ(s.field.text(), "abcdef");
}

// Six rows of 100 make a content 600 high behind a viewport of 200, which leaves 400 to scroll.
// All rows share one click counter.
struct ListScene {
    UiScene scene{1334, 750};
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& viewport = UiScene::Node("Viewport", canvas.transform(), {0, 0}, {300, 200});
    RectTransform& content = UiScene::Node("Content", viewport.transform(), {0, 100}, {300, 10});
    ScrollRect& scroll = *viewport.gameObject().AddComponent<ScrollRect>();
    int clicks = 0;

    ListScene() {
        viewport.gameObject().AddComponent<RectMask>();
        // Anchored and pivoted at the top, the content starts level with the viewport's top edge
        // and grows downwards when the grid resizes it.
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
        // Lays out the grid, so rows made as 1 x 1 have their cell size and the content its full
        // height before a test uses them.
        scene.Frame();
    }
};

TEST(ScrollRectTest, MaskClipsTheRowsForDrawingAndForThePointer) {
    ListScene s;
    const DrawList& frame = s.scene.Frame();
    const Rect view{667 - 150, 375 - 100, 300, 200};
    EXPECT_EQ(frame.WithLabel("Row0").at(0)->clip, view);
    // Row5 lies wholly below the mask, yet it still has a draw record; the clip is what hides it.
    EXPECT_EQ(frame.WithLabel("Row5").at(0)->clip, view);
    // Draw rectangles measure y downwards from the top of the screen, while pointer positions
    // measure it upwards: below, 375 - 150 is under the centre.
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
    // The content has moved by the pointer's whole travel since the press, 625 - 375 = 250.
    EXPECT_EQ(s.content.anchoredPosition(), (Vector2{0, 250}));
    s.scene.script().PointerMove(s.scene.NextFrame(), {667, 375 + 900});
    s.scene.script().PointerUp(s.scene.NextFrame() + 1, {667, 375 + 900});
    s.scene.Frames(3);
    // A travel of 900 is held to 600 - 200 = 400.
    EXPECT_EQ(s.content.anchoredPosition(), (Vector2{0, 400})); // the last row's bottom meets the viewport's
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.scene.Frame().WithLabel("Row5").at(0)->screen.y, 375 + 100 - 100);
}

TEST(ScrollRectTest, SnapPositionBringsAChildToTheViewportOrigin) {
    ListScene s;
    // Moved off the centre so that the result shows the viewport's own position being subtracted.
    s.viewport.SetAnchoredPosition({100, 50});
    // Rows are the content's only children, added in order, so child 3 is Row3; its centre is 3 *
    // 100 + 50 = 350 down.
    RectTransform& row = *s.content.transform().GetChild(3)->gameObject().GetComponent<RectTransform>();
    // Row 3's centre lies 350 below the content's top.
    EXPECT_EQ(s.scroll.SnapPositionToBringChildIntoView(row), (Vector2{-100, -50 + 350}));
    // Without a viewport the answer is the zero vector.
    s.scroll.SetViewport(nullptr);
    EXPECT_EQ(s.scroll.SnapPositionToBringChildIntoView(row), (Vector2{}));
}

} // namespace
} // namespace engine::test
