// The pointer over sprite widgets: which touch area is on top, button states and clicks, enter and exit
// during a press, drag deltas, and scroll panels.
#include "WidgetFixture.h"
#include "engine/ui/PointerHandler.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetScrollPanel.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Writes down the events its object gets.
class Recorder : public Behaviour<Recorder>, public PointerHandler {
public:
    bool HandlesDrag() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override { events += "enter "; }
    void OnPointerExit(const PointerEvent&) override { events += "exit "; }
    void OnPointerDown(const PointerEvent&) override { events += "down "; }
    void OnPointerUp(const PointerEvent&) override { events += "up "; }
    void OnPointerClick(const PointerEvent&) override { events += "click "; }
    void OnBeginDrag(const PointerEvent&) override { events += "drag "; }
    // Adds up the movement without writing an event, so the expected strings do not depend on how
    // many frames a drag lasts.
    void OnDrag(const PointerEvent& event) override { dragged = dragged + event.delta; }
    // Each name is followed by a blank, so expected strings end in one too.
    std::string events;
    Vector2 dragged;
};

TEST(WidgetInputTest, TopmostTouchAreaByPanelDepthThenWidgetDepthGetsThePress) {
    WidgetScene s;
    // The panel depths decide before the widget depths: Under has depth 50 in the panel of depth 0
    // and still loses to Over, which has depth 0 in the panel of depth 1.
    WidgetPanel& low = WidgetScene::Panel("Low", {0, 0, 0}, 0);
    WidgetPanel& high = WidgetScene::Panel("High", {0, 0, 0}, 1);
    auto* under =
        WidgetScene::Sprite("Under", low.transform(), {0, 0, 0}, 100, 50, true).gameObject().AddComponent<Recorder>();
    auto* over =
        WidgetScene::Sprite("Over", high.transform(), {0, 0, 0}, 100, 0, true).gameObject().AddComponent<Recorder>();
    auto* front =
        WidgetScene::Sprite("Front", high.transform(), {30, 0, 0}, 40, 1, true).gameObject().AddComponent<Recorder>();
    s.scene.Frame();
    // All three areas lie under this point, as Front covers x from 10 to 50. Only the topmost gets
    // the events; they are not passed on to the ones below.
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(30, 0));
    // Two frames later, so that the first tap has been released. The point is inside Over, which
    // reaches from -50 to 50, but left of Front.
    s.scene.script().Tap(s.scene.NextFrame() + 2, WidgetScene::At(-40, 0));
    s.scene.Frames(5);
    EXPECT_EQ(under->events, "");
    EXPECT_EQ(front->events, "enter down up click exit ");
    // No exit here, because the pointer stays where the second tap left it; Front got its exit
    // when the pointer moved on to Over.
    EXPECT_EQ(over->events, "enter down up click ");
}

TEST(WidgetInputTest, EnterAndExitArriveDuringAPressAndReleaseGoesToThePressedArea) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    auto* button =
        WidgetScene::Sprite("Button", panel.transform(), {0, 0, 0}, 100, 0, true).gameObject().AddComponent<Recorder>();
    s.scene.Frame();
    // Read once, so that the four steps fall on consecutive frames counted from the same start.
    const int frame = s.scene.NextFrame();
    s.scene.script().PointerDown(frame, WidgetScene::At(0, 0));
    // The button ends at x = 50, so this move leaves it and also starts the drag; the exit is
    // reported before the drag begins.
    s.scene.script().PointerMove(frame + 1, WidgetScene::At(200, 0));
    s.scene.script().PointerMove(frame + 2, WidgetScene::At(5, 0));
    s.scene.script().PointerUp(frame + 3, WidgetScene::At(5, 0));
    s.scene.Frames(5);
    // Moved past the threshold: no click, and the drag deltas add up to the way the pointer went.
    EXPECT_EQ(button->events, "enter down exit drag enter up ");
    // The moves are 200 to the right and 195 back, which leaves 5. The delta made outside the
    // button counts, as the pressed area keeps the drag.
    EXPECT_EQ(button->dragged, (Vector2{5, 0}));
}

TEST(WidgetInputTest, AnAreaScaledToNothingTakesNoPressUntilItHasGrown) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    WidgetSprite& face = WidgetScene::Sprite("Pop", panel.transform(), {0, 0, 0}, 100, 0, true);
    auto* recorder = face.gameObject().AddComponent<Recorder>();
    // Only x and y shrink to zero. At full scale the point tapped below, (30, 20), is well inside
    // the 100 unit square, so the scale alone decides whether the press arrives.
    face.transform().SetLocalScale({0, 0, 1});
    s.scene.Frame();
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(30, 20));
    s.scene.Frames(3);
    EXPECT_EQ(recorder->events, "");
    // No frame is run between growing and scripting the next tap, so the area must take its new
    // scale into account without a frame of its own.
    face.transform().SetLocalScale({1, 1, 1});
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(30, 20));
    s.scene.Frames(3);
    EXPECT_EQ(recorder->events, "enter down up click ");
}

// From the next frame on: the pointer moves over (10, 10), presses there a frame later, releases a frame after.
void HoverPressAndRelease(WidgetScene& s) {
    // This only scripts the input. The caller has to run three frames to play it, one each for
    // hover, press and release, and can look at the button after each.
    const int frame = s.scene.NextFrame();
    s.scene.script().PointerMove(frame, WidgetScene::At(10, 10));
    s.scene.script().PointerDown(frame + 1, WidgetScene::At(10, 10));
    s.scene.script().PointerUp(frame + 2, WidgetScene::At(10, 10));
}

TEST(WidgetInputTest, ButtonShowsItsStateSpritesAndClicksOnlyWhileEnabled) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    WidgetSprite& face = WidgetScene::Sprite("Ok", panel.transform(), {0, 0, 0}, 100, 0, true);
    auto* button = face.gameObject().AddComponent<WidgetButton>();
    const auto normal = TestSprite("block-red");
    const auto hover = TestSprite("disc-green");
    const auto pressed = TestSprite("peak-blue");
    const auto disabled = TestSprite("sheet");
    button->SetSprites(normal, hover, pressed, disabled);
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });

    EXPECT_EQ(s.scene.Frame().WithLabel("Ok").at(0)->texture, "block-red");
    HoverPressAndRelease(s);
    // The hover frame already draws the hover picture and the next one the pressed picture, so a
    // state change shows in the frame that brings the input. The click comes with the release in
    // the third frame.
    EXPECT_EQ(s.scene.Frame().WithLabel("Ok").at(0)->texture, "disc-green");
    EXPECT_EQ(s.scene.Frame().WithLabel("Ok").at(0)->texture, "peak-blue");
    s.scene.Frame();
    EXPECT_EQ(clicks, 1);

    button->SetIsEnabled(false);
    EXPECT_EQ(s.scene.Frame().WithLabel("Ok").at(0)->texture, "sheet");
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(0, 0));
    s.scene.Frames(3);
    // The count still stands at the one click from before, so the tap on the disabled button added
    // nothing.
    EXPECT_EQ(clicks, 1);

    button->SetSprites(normal, nullptr, nullptr, nullptr); // missing states fall back to the normal picture
    // The button is still disabled at this point, so what falls back to the normal picture here is
    // the missing disabled one.
    EXPECT_EQ(s.scene.Frame().WithLabel("Ok").at(0)->texture, "block-red");
}

TEST(WidgetInputTest, AButtonGivenNoPicturesKeepsItsSpritesPictureThroughPresses) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("Panel", {0, 0, 0});
    WidgetSprite& face = WidgetScene::Sprite("Skip", panel.transform(), {0, 0, 0}, 100, 0, true);
    // Set on the sprite itself, and SetSprites is never called, so the button has no picture of
    // its own for any state.
    face.SetSprite(TestSprite("block-red"));
    auto* button = face.gameObject().AddComponent<WidgetButton>();
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });
    EXPECT_EQ(s.scene.Frame().WithLabel("Skip").at(0)->texture, "block-red");
    HoverPressAndRelease(s);
    // The three frames are the hover, the press and the release, so each state is drawn once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.scene.Frame().WithLabel("Skip").at(0)->texture, "block-red") << "frame " << i;
    }
    EXPECT_EQ(clicks, 1);
}

TEST(WidgetInputTest, TouchesOutsideAPanelsClipAreNotSeen) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("List", {0, 0, 0});
    panel.SetClipping(PanelClipping::SoftClip);
    // The region spans x from -100 to 100, while the row below spans -150 to 150. A tap at 130
    // therefore hits the row but not the clip, and one at 90 hits both.
    panel.SetClipRegion({0, 0}, {200, 100});
    auto* row =
        WidgetScene::Sprite("Row", panel.transform(), {0, 0, 0}, 300, 0, true).gameObject().AddComponent<Recorder>();
    s.scene.Frame();
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(130, 0)); // on the row, beyond the clip
    s.scene.Frames(3);
    EXPECT_EQ(row->events, "");
    s.scene.script().Tap(s.scene.NextFrame(), WidgetScene::At(90, 0));
    s.scene.Frames(3);
    EXPECT_EQ(row->events, "enter down up click ");
}

TEST(WidgetInputTest, DraggingARowScrollsThePanelContentWithinItsClip) {
    WidgetScene s;
    WidgetPanel& panel = WidgetScene::Panel("List", {0, 0, 0});
    panel.SetClipping(PanelClipping::SoftClip);
    panel.SetClipRegion({0, 0}, {200, 100});
    auto* scroll = panel.gameObject().AddComponent<WidgetScrollPanel>();
    GameObject* content = GameObject::Create("Content", &panel.transform());
    // The rows are centred at y = 0, -100, -200 and -300, so the content reaches from 50, the
    // clip's top edge, down to -350.
    for (int i = 0; i < 4; ++i) { // rows of 100 from the clip's top downwards: 400 units in all
        WidgetScene::Sprite("Row" + std::to_string(i), content->transform(), {0, 0.0f - 100.0f * i, 0}, 100, 0, true);
    }
    s.scene.Frame();
    EXPECT_EQ(content->transform().localPosition(), (Vector3{})); // already covering the clip
    const int frame = s.scene.NextFrame();
    s.scene.script().PointerDown(frame, WidgetScene::At(0, 0));
    s.scene.script().PointerMove(frame + 1, WidgetScene::At(30, 120));
    s.scene.Frames(2);
    // The pointer went 30 to the side and 120 up, and the content follows only the second.
    EXPECT_EQ(content->transform().localPosition(), (Vector3{0, 120, 0})); // vertical only
    // Far more than the content can scroll, and above the top of the screen, to run into the
    // limit.
    s.scene.script().PointerMove(s.scene.NextFrame(), WidgetScene::At(0, 900));
    s.scene.script().PointerUp(s.scene.NextFrame() + 1, WidgetScene::At(0, 900));
    s.scene.Frames(3);
    // The content's bottom edge at -350 may rise only to the clip's bottom at -50, which is 300 in
    // all, although the pointer went up by 900.
    EXPECT_EQ(content->transform().localPosition(), (Vector3{0, 300, 0})); // the last row meets the bottom
    // The test never hands the content over; the scroll panel has taken the object created under
    // its panel, even though that was added after the component.
    EXPECT_EQ(scroll->content(), &content->transform());
}

} // namespace
} // namespace engine::test
