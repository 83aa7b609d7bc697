// Scripted pointer presses on canvas buttons: what makes a click, and what keeps one from happening.
#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The screen's centre, where the button sits, in screen points (origin bottom-left).
constexpr Vector2 kCentre{667.0f, 375.0f};

// Members are built in the order written, and the button needs the canvas and the counter before
// it. Moving `clicks` below `button` would bind the button to a counter not yet set to 0. The
// button keeps counting into this very object, so it must not be copied.
struct ButtonScene {
    UiScene scene{1334, 750};
    Canvas& canvas = Canvas::Create("Canvas");
    int clicks = 0;
    Button& button = UiScene::AddButton("Play", canvas.transform(), {0, 0}, {200, 80}, clicks);
};

struct Gesture {
    const char* name;
    std::vector<Vector2> path; // pressed at the first point, moved through the rest, released at the last
    int clicks;
};

TEST(ButtonPointerTest, ClickFiresOnceUnlessThePressDragsPastTheThreshold) {
    // The button is 200 by 80, so it reaches 40 above and below the centre. The wiggle strays
    // about 5.8 from its start and still clicks, while 33 is a drag even when the pointer comes
    // back. The last press, 55 above the centre, misses the button.
    const Gesture gestures[] = {
        {"tap in place", {kCentre, kCentre}, 1},
        {"wiggle below the threshold", {kCentre, {672, 378}, {669, 376}}, 1},
        {"drag away and release outside", {kCentre, {900, 375}}, 0},
        {"drag past the threshold and back", {kCentre, {700, 375}, kCentre}, 0},
        {"release beside the button", {{667, 430}, {667, 430}}, 0},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        ButtonScene s;
        s.scene.Frame();
        int frame = s.scene.NextFrame();
        s.scene.script().PointerDown(frame, gesture.path.front());
        // Handles just the points between press and release, one per frame. Writing the test as i
        // + 1 < size avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < gesture.path.size(); ++i) {
            s.scene.script().PointerMove(++frame, gesture.path[i]);
        }
        s.scene.script().PointerUp(++frame, gesture.path.back());
        // The press, the moves and the release take as many frames as the path has points; three
        // more let the click arrive.
        s.scene.Frames(static_cast<int>(gesture.path.size()) + 3);
        EXPECT_EQ(s.clicks, gesture.clicks);
    }
}

TEST(ButtonPointerTest, DisabledButtonsAndNonInteractableGroupsBlockTheClick) {
    struct Case {
        const char* name;
        void (*prepare)(ButtonScene&);
        int clicks;
    };
    // Every case gets a new scene and is prepared before its first frame. Covers are added after
    // the button under the same canvas, so they lie on top of it.
    const Case cases[] = {
        {"interactable", [](ButtonScene&) {}, 1},
        {"button disabled", [](ButtonScene& s) { s.button.SetInteractable(false); }, 0},
        {"inside a group with interactable off",
         [](ButtonScene& s) {
             RectTransform& box = UiScene::Node("Box", s.canvas.transform(), {0, 0}, {400, 300});
             box.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
             s.button.transform().SetParent(&box.transform());
         },
         0},
        {"covered by a panel whose group has interactable off",
         [](ButtonScene& s) {
             Image& cover = UiScene::AddImage("Cover", s.canvas.transform(), {0, 0}, {1334, 750});
             // A group that is not interactable still catches the pointer, so the button beneath
             // gets no click.
             cover.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         0},
        {"covered by a group that lets the pointer through",
         [](ButtonScene& s) {
             Image& cover = UiScene::AddImage("Cover", s.canvas.transform(), {0, 0}, {1334, 750});
             cover.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         1},
        {"covered by a picture that does not catch the pointer",
         [](ButtonScene& s) {
             UiScene::AddImage("Glow", s.canvas.transform(), {0, 0}, {1334, 750}).SetRaycastTarget(false);
         },
         1},
        // A button that grows in from scale 0 is not there to press until it has grown.
        {"scaled to 0",
         [](ButtonScene& s) {
             s.button.transform().SetLocalScale({0, 0, 1});
         },
         0},
        {"inside a box flattened to a line",
         [](ButtonScene& s) {
             RectTransform& box = UiScene::Node("Box", s.canvas.transform(), {0, 0}, {400, 300});
             // One flat axis is enough to leave no area to press.
             box.transform().SetLocalScale({1, 0, 1});
             s.button.transform().SetParent(&box.transform());
         },
         0},
        {"grown back from 0",
         [](ButtonScene& s) {
             s.button.transform().SetLocalScale({0, 0, 1});
             // At half size the button is 100 by 40 around the same centre, so the tap still lands
             // on it.
             s.button.transform().SetLocalScale({0.5f, 0.5f, 1});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        c.prepare(s);
        s.scene.Frame();
        s.scene.script().Tap(s.scene.NextFrame(), kCentre);
        s.scene.Frames(3);
        EXPECT_EQ(s.clicks, c.clicks);
    }
}

TEST(ButtonPointerTest, ButtonColourShowsItsStateOverItsOwnColour) {
    ButtonScene s;
    Image& face = *s.button.GetComponent<Image>();
    face.SetColor({1, 0, 0, 1});
    // One frame later than the next, so the first Frame call shows the button at rest and the
    // second one holds the press.
    s.scene.script().PointerDown(s.scene.NextFrame() + 1, kCentre);
    s.scene.Frame();
    // The state's colour is multiplied into the picture's own: red 1 × 0.78, with green and blue
    // staying 0. The picture's stored colour must not change, or the tint would build up.
    EXPECT_EQ(s.scene.Frame().WithLabel("Play").at(0)->tint, (Color{0.78f, 0, 0, 1}));
    EXPECT_EQ(face.color(), (Color{1, 0, 0, 1}));
    s.button.SetInteractable(false);
    // No release was scripted, so the pointer is still down; the halved alpha shows that the
    // disabled look wins over the pressed one.
    EXPECT_EQ(s.scene.Frame().WithLabel("Play").at(0)->tint, (Color{0.78f, 0, 0, 0.5f}));
}

// Takes two arguments so that a total of 6 from 3 and 2 shows that both bound values arrive.
class Counter : public Behaviour<Counter> {
public:
    void Add(int amount, int times) { total += amount * times; }
    int total = 0;
};

TEST(ButtonPointerTest, ProgrammaticPressRunsBoundListenersWhileTheirTargetLives) {
    ButtonScene s;
    Counter* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    s.button.onClick().AddListener(*counter, &Counter::Add, 3, 2);
    s.scene.Frame();
    s.button.Press();
    EXPECT_EQ(counter->total, 6);
    EXPECT_EQ(s.clicks, 1);

    GameObject::Destroy(&counter->gameObject());
    // The destruction takes effect as this frame runs, and `counter` must not be read afterwards.
    s.scene.Frame();
    s.button.Press(); // the dead listener is skipped; the others still run
    EXPECT_EQ(s.clicks, 2);
    s.button.gameObject().SetActive(false);
    // Pressing from code still respects the object's state: on an inactive button it does nothing.
    s.button.Press();
    EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonPointerTest, CopiedButtonCallsTheCopyOfAListenerInsideTheCopiedTree) {
    ButtonScene s;
    RectTransform& slot = UiScene::Node("Slot", s.canvas.transform(), {0, 0}, {200, 80});
    Counter* counter = slot.gameObject().AddComponent<Counter>();
    Button* button =
        UiScene::AddImage("Press", slot.transform(), {0, 0}, {200, 80}).gameObject().AddComponent<Button>();
    button->onClick().AddListener(*counter, &Counter::Add, 1, 1);
    // Counter and button both lie under `slot`, so the copy holds its own pair. The copied
    // listener must point at the copied counter, otherwise the original's total would rise.
    GameObject* copy = GameObject::Instantiate(slot.gameObject(), &s.canvas.transform());
    copy->transform().Find("Press")->gameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(copy->GetComponent<Counter>()->total, 1);
    EXPECT_EQ(counter->total, 0);
}

TEST(ButtonPointerTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    ButtonScene s;
    // The scene's own click counter was added before this listener and `after` is added behind it,
    // so the test covers both sides of the exception.
    s.button.onClick().AddListener([] { throw std::runtime_error("broken handler"); });
    int after = 0;
    s.button.onClick().AddListener([&after] { ++after; });
    s.scene.Frame();
    s.scene.script().Tap(s.scene.NextFrame(), kCentre);
    s.scene.Frames(3);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(after, 1);
}

} // namespace
} // namespace engine::test
