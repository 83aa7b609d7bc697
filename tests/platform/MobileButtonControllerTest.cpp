// The per-frame tap and hold queries of a canvas button, driven by scripted presses.
#include "platform/account/MobileButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

// Writes down, every frame, what the queries answer about the button.
class ButtonProbe : public engine::Behaviour<ButtonProbe> {
public:
    engine::Ref<engine::Image> button;
    // Both lists get one entry per frame, so the index is the number of frames since they were
    // last cleared.
    std::vector<bool> tapped;
    std::vector<bool> held;

    void Update() override {
        // A tap can be seen in a single frame, so the queries have to be asked in every Update;
        // asking after several frames would miss it.
        tapped.push_back(MobileButtonController::WasTapped(button.get()));
        held.push_back(MobileButtonController::IsBeingHeld(button.get()));
    }
};

// SetUp builds one button image with its controller, a second image that mirrors the press, and a
// probe that records the answers. Tests script the pointer for coming frames, run them, and
// compare the record.
class MobileButtonControllerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        auto* rect = engine::GameObject::Create("Button", &canvas.transform())->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200.0f, 80.0f});
        face = rect->gameObject().AddComponent<engine::Image>();
        // The object has no button component at this point; the controller adds one itself, which
        // the last test relies on.
        controller = rect->gameObject().AddComponent<MobileButtonController>();
        mirror = engine::GameObject::Create("Mirror", &canvas.transform())->AddComponent<engine::Image>();
        controller->displaysToReflectPressOn.push_back(engine::Ref<engine::Image>(mirror));
        probe = engine::GameObject::Create("Probe")->AddComponent<ButtonProbe>();
        probe->button = engine::Ref<engine::Image>(face);
        // This frame lets the new objects start. Its answers are then thrown away, so that index 0
        // of the lists belongs to frame() + 1 as a test sees it.
        RunFrames(1);
        probe->tapped.clear();
        probe->held.clear();
    }

    // The middle of a 1334 by 750 screen, where the button lies. Another screen size would need
    // another point.
    static constexpr engine::Vector2 kCentre{667.0f, 375.0f};
    engine::Image* face = nullptr;
    engine::Image* mirror = nullptr;
    MobileButtonController* controller = nullptr;
    ButtonProbe* probe = nullptr;
};

TEST_F(MobileButtonControllerTest, ATapIsSeenOnlyInItsFrameAndAHoldWhileThePointerIsDown) {
    // Down in the first frame and up in the third: held is true at indexes 0 and 1 and already
    // false at 2, the frame of the release, where the tap shows up. At index 3 the tap is gone
    // again.
    input().PointerDown(frame() + 1, kCentre);
    input().PointerUp(frame() + 3, kCentre);
    RunFrames(5);
    EXPECT_EQ(probe->held, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(probe->tapped, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(MobileButtonControllerTest, MirroredImagesTakeThePressedColourWhileHeld) {
    input().PointerDown(frame() + 1, kCentre);
    RunFrames(1);
    // The pointer presses the button, yet it is the mirror's colour that is checked: it drops to
    // 0.35 alpha within the frame of the press and returns to white within that of the release.
    EXPECT_EQ(mirror->color(), (engine::Color{1.0f, 1.0f, 1.0f, 0.35f}));
    input().PointerUp(frame() + 1, kCentre);
    RunFrames(1);
    EXPECT_EQ(mirror->color(), engine::Color::White());
}

TEST_F(MobileButtonControllerTest, ItTakesTheButtonsClicksForItselfAndADisabledOneForgetsItsPress) {
    ASSERT_NE(controller->buttonComponent.get(), nullptr) << "the controller adds a button where there is none";

    engine::GameObject* wired = engine::GameObject::Create("Wired");
    auto* button = wired->AddComponent<engine::Button>();
    int earlier = 0;
    button->onClick().AddListener([&earlier] { ++earlier; });
    // Switched off before the controller is added, so that the tap seen below proves the
    // controller switched it on again.
    button->SetInteractable(false);
    auto* taken = wired->AddComponent<MobileButtonController>();
    // An existing button is taken over and not joined by a second one.
    EXPECT_EQ(taken->buttonComponent.get(), button);
    // Press calls the listeners directly, so the tap flag can be read without running a frame.
    button->Press();
    EXPECT_EQ(earlier, 0) << "its own listener replaces the others";
    EXPECT_TRUE(taken->tappedOnLastFrame) << "and the button takes presses again";

    input().PointerDown(frame() + 1, kCentre);
    RunFrames(1);
    // The press must really be held first, otherwise the checks after disabling would pass without
    // proving anything.
    ASSERT_TRUE(controller->beingHeld);
    // No release is scripted and no frame follows, so the press must be dropped within this call,
    // and dropping it must not count as a tap.
    controller->SetEnabled(false);
    EXPECT_FALSE(controller->beingHeld);
    EXPECT_FALSE(controller->tappedOnLastFrame);
}

} // namespace
