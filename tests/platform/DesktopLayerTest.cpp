// The rest of the desktop layer: the controller type and its key-hint glyphs, the system pointer's show and
// hide rule, the 16:9 window keeper, and the fast-forward reset; and that none of it acts while the
// desktop switch is off.
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/MousePointer.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "platform/SteamResolution.h"
#include "platform/SwapSprite.h"
#include "platform/VelkSteam.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"
#include "tests/support/TestPictures.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs a step in the frame, where the queries answer.
class FrameProbe : public engine::Behaviour<FrameProbe> {
public:
    // Must be set before the first frame runs, because calling an empty function throws.
    std::function<void()> step;
    void Update() override { step(); }
};

constexpr const char* kPlayStation = "71dfe6c8-9e81-428f-a58e-c7e664b7fbed";
constexpr const char* kXbox = "19002688-7406-4f4a-8340-8d25335406c8";
// Frames of 1/60 s; sixty of them add up to a hair under one second in 32-bit floats, so a step of one
// second completes on the frame after.
constexpr int kSecond = 60;

class DesktopLayerTest : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    // The base fixture comes first, then the desktop switch is turned on and a visible mouse
    // pointer is put in place, so a test that needs the switch off turns it off itself.
    void SetUp() override {
        HeadlessFixture::SetUp();
        edition.Select(true);
        engine::MousePointer::SetPresent(true);
        engine::MousePointer::SetVisible(true);
    }
    // These values live outside the fixture object and would reach the next test, so they are put
    // back by hand. 1334 by 750 is the size the window keeper's tests start from.
    void TearDown() override {
        edition.Select(false);
        VelkSteam::allowAcceleration = false;
        VelkSteam::accelerating = false;
        engine::MousePointer::SetVisible(true);
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1334, 750, false);
        HeadlessFixture::TearDown();
    }
    // Input is queued for the coming frame, and that one frame is run. A dx of 0 gives a frame in
    // which the pointer stays where it is.
    void MoveMouseBy(float dx) {
        at_.x += dx;
        input().PointerMove(frame() + 1, at_);
        RunFrames(1);
    }

    engine::Vector2 at_{400, 300};
};

TEST_F(DesktopLayerTest, TheControllerTypeComesFromTheFirstPadsIdentity) {
    struct Case {
        const char* guid; // none: no pad
        int type;
    };
    // Three identities give type 1 and two give type 2. An unlisted identity, an empty one and no
    // pad at all give 0.
    const Case cases[] = {{nullptr, 0},
                          {"c3ad3cad-c7cf-4ca8-8c2e-e3df8d9960bb", 1},
                          {kPlayStation, 1},
                          {"cd9718bf-a87a-44bc-8716-60a0def28a9f", 1},
                          {"d74a350e-fe8b-4e9e-bbcd-efff16d34115", 2},
                          {kXbox, 2},
                          {"030000005e040000ea02000000007801", 0},
                          {"", 0}};
    for (const Case& c : cases) {
        engine::Input::DisconnectGamepad(0);
        if (c.guid) {
            engine::Input::ConnectGamepad(0, "Pad", c.guid);
        }
        EXPECT_EQ(VelkSteam::GetControllerType(), c.type) << (c.guid ? c.guid : "no pad");
    }
    edition.Select(false);
    EXPECT_EQ(VelkSteam::GetControllerType(), 0);
    engine::Input::DisconnectGamepad(0);
}

TEST_F(DesktopLayerTest, KeyHintsShowTheGlyphsOfThePadInUseCheckedOnceASecond) {
    auto* glyph = engine::GameObject::Create("Hint");
    glyph->AddComponent<engine::RectTransform>();
    auto* image = glyph->AddComponent<engine::Image>();
    auto* swap = glyph->AddComponent<SwapSprite>();
    const auto glyphOf = [](const char* name) {
        return engine::Sprite::Create(engine::test::TestPicture(name), {0.5f, 0.5f});
    };
    swap->keyboardSprite = glyphOf("block-red");
    swap->playstationSprite = glyphOf("disc-green");
    swap->xboxSprite = glyphOf("peak-blue");
    RunFrames(1);
    EXPECT_EQ(image->sprite(), swap->keyboardSprite);
    input().ConnectGamepad(frame() + 1, 0, "Pad", kXbox);
    RunFrames(30);
    EXPECT_EQ(image->sprite(), swap->keyboardSprite); // not checked yet
    // 30 and 31 frames make 61, the first count whose sum reaches a full second after the check in
    // the opening frame.
    RunFrames(31);
    EXPECT_EQ(image->sprite(), swap->xboxSprite);
    input().ConnectGamepad(frame() + 1, 0, "Pad", kPlayStation);
    RunFrames(61);
    EXPECT_EQ(image->sprite(), swap->playstationSprite);
    engine::Input::DisconnectGamepad(0);
}

TEST_F(DesktopLayerTest, AHiddenPointerShowsOnTheThirdRealMoveAndAStillOneHidesAfterASecond) {
    MakeDesktopCursorHolder();
    input().PointerMove(frame() + 1, at_);
    RunFrames(kSecond + 2);
    EXPECT_FALSE(engine::MousePointer::visible()); // a second without moving
    // Moves of one pixel or less never count; larger ones count even when they do not follow each other.
    for (float dx : {1.0f, 0.5f, 1.0f, 5.0f, 1.0f, 0.0f, 3.0f, 1.0f}) {
        MoveMouseBy(dx);
        EXPECT_FALSE(engine::MousePointer::visible()) << dx;
    }
    MoveMouseBy(2);
    EXPECT_TRUE(engine::MousePointer::visible());
    // Still frames add up to the second; moving while shown adds nothing and restarts nothing.
    RunFrames(kSecond / 2);
    MoveMouseBy(10);
    // 30 still frames before the move and 28 after it make 58, short of a second; the next three
    // bring the sum to 61 and hide the pointer. The frame of the move does not count.
    RunFrames(kSecond / 2 - 2);
    EXPECT_TRUE(engine::MousePointer::visible());
    RunFrames(3);
    EXPECT_FALSE(engine::MousePointer::visible());
    // A click shows it at once.
    input().PointerDown(frame() + 1, at_);
    input().PointerUp(frame() + 2, at_);
    // Only the frame of the press has run here; the release is queued for the one after.
    RunFrames(1);
    EXPECT_TRUE(engine::MousePointer::visible());
}

TEST_F(DesktopLayerTest, WithoutAMouseThePointerStaysHidden) {
    MakeDesktopCursorHolder();
    engine::MousePointer::SetPresent(false);
    for (int i = 0; i < 5; ++i) {
        MoveMouseBy(20);
    }
    EXPECT_FALSE(engine::MousePointer::visible());
}

TEST_F(DesktopLayerTest, FastForwardEndsEachFrame) {
    MakeDesktopCursorHolder();
    VelkSteam::allowAcceleration = true;
    VelkSteam::accelerating = true;
    engine::Time::SetTimeScale(3);
    // One frame is enough to clear the flag and reset the time scale, so whoever wants
    // fast-forward has to ask for it again in each frame.
    RunFrames(1);
    EXPECT_FALSE(VelkSteam::accelerating);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Not allowed: left as it is.
    VelkSteam::allowAcceleration = false;
    VelkSteam::accelerating = true;
    engine::Time::SetTimeScale(3);
    RunFrames(1);
    EXPECT_TRUE(VelkSteam::accelerating);
    EXPECT_EQ(engine::Time::timeScale(), 3);
}

TEST_F(DesktopLayerTest, WithTheSwitchOffEveryQueryAnswersNoAndTheCursorStaysSilent) {
    edition.Select(false);
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    MakeDesktopCursorHolder(); // not registered: the switch is off
    engine::Input::ConnectGamepad(0, "Pad", kXbox);
    using engine::Key;
    for (Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow, Key::Return, Key::Escape, Key::Tab,
                    Key::I, Key::Q, Key::Digit1, Key::F}) {
        input().PressKey(frame() + 1, key);
    }
    input().PressGamepadButton(frame() + 1, engine::GamepadButton::A);
    std::vector<bool> answers;
    // Filled while the frame runs, since a query about a key just pressed answers for that frame
    // only.
    const auto ask = [&answers] {
        answers = {
            VelkSteam::JustPressedRight(),  VelkSteam::JustPressedLeft(),       VelkSteam::JustPressedUp(),
            VelkSteam::JustPressedDown(),   VelkSteam::PressedActionButton(),   VelkSteam::PressedCancelButton(),
            VelkSteam::IsMovingUp(),        VelkSteam::IsMovingDown(),          VelkSteam::IsMovingLeft(),
            VelkSteam::IsMovingRight(),     VelkSteam::IsTryingToMove(),        VelkSteam::IsAccelerating(),
            VelkSteam::PressedMenuButton(), VelkSteam::PressedBackpackButton(), VelkSteam::PressedWardensButton(),
            VelkSteam::PressedSortButton(0)};
    };
    auto* probe = engine::GameObject::Create("Probe");
    probe->AddComponent<FrameProbe>()->step = ask;
    RunFrames(1);
    // An answer list of 16 also shows that the probe ran, as an unasked list would be empty and
    // differ.
    EXPECT_EQ(answers, std::vector<bool>(16, false));
    EXPECT_EQ(VelkSteam::GetControllerType(), 0);
    EXPECT_FALSE(VelkSteam::IsHDAnimation("TELEPORT"));
    // Earlier calls are dropped so that a recorded Play could come only from the two SetCursor
    // calls below.
    engine::Audio::recorder().ClearCalls();
    VelkSteam::SetCursor("zarnpad_profile", &probe->transform(), -150, 0);
    VelkSteam::SetCursor("dialogue_choice_first", 260, -50, "", false);
    EXPECT_FALSE(VelkSteam::IsCursor("zarnpad_profile"));
    EXPECT_FALSE(VelkSteam::IsCursor("dialogue_choice_first"));
    EXPECT_TRUE(engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play).empty());
    engine::Input::DisconnectGamepad(0);
}

class SteamResolutionTest : public DesktopLayerTest {
protected:
    // Creates the keeper and runs one frame so that it has started before the test changes the
    // size. The component belongs to its game object, so the reference holds as long as that
    // object does.
    SteamResolution& Keeper() {
        auto* keeper = engine::GameObject::Create("SteamResolution")->AddComponent<SteamResolution>();
        RunFrames(1);
        return *keeper;
    }
    static engine::Resolution Size() { return {engine::Screen::width(), engine::Screen::height()}; }
};

TEST_F(SteamResolutionTest, ADraggedWindowBecomesSixteenByNineOneSecondAfterTheLastChange) {
    Keeper();
    RunFrames(120); // the start size is fitted once: 750 / 0.5625 is 1333.3
    EXPECT_EQ(Size().width, 1333);
    engine::Screen::SetSize(900, 650, false);
    RunFrames(30);
    engine::Screen::SetSize(1000, 700, false); // still being dragged
    // The second change restarts the wait. Sixty frames stay just under one second in float sums,
    // so the window still has the dragged width.
    RunFrames(kSecond);
    EXPECT_EQ(Size().width, 1000);
    RunFrames(2);
    // The height is kept and the width derived from it: 700 / 0.5625 is 1244.4, cut to 1244.
    EXPECT_EQ(Size().width, 1244);
    EXPECT_EQ(Size().height, 700);
    RunFrames(120);
    EXPECT_EQ(Size().width, 1244);
}

TEST_F(SteamResolutionTest, TheFullScreenToggleMakesTheKeeperWaitTwoAndAHalfSeconds) {
    SteamResolution& keeper = Keeper();
    // Lets the fit of the start size pass, so that it cannot be mistaken for the one under test.
    RunFrames(70);
    engine::Screen::SetSize(1000, 700, false);
    RunFrames(30);
    SteamResolution::DelayForToggle();
    // From -1.5 the timer needs 2.5 s to reach the one second it waits for, which is 150 frames;
    // the half second already counted is lost. Hence no change after 149 frames and a fitted width
    // after 151.
    EXPECT_EQ(keeper.timeSinceLastChange, -1.5f);
    engine::Preferences::DeleteKey("FULLSCREEN");
    RunFrames(149);
    EXPECT_EQ(Size().width, 1000);
    EXPECT_FALSE(engine::Preferences::HasKey("FULLSCREEN"));
    RunFrames(2);
    EXPECT_EQ(Size().width, 1244);
    // The default of -1 tells a missing key from a stored 0, which stands for a window.
    EXPECT_EQ(engine::Preferences::GetInt("FULLSCREEN", -1), 0);
}

TEST_F(SteamResolutionTest, AMinimisedWindowIsLeftAlone) {
    Keeper();
    engine::LogCapture log;
    engine::Screen::SetSize(160, 0, false);
    // Two seconds, longer than the wait of one second, so a keeper that acted on this size would
    // have done so.
    RunFrames(120);
    // No size is asked for: a width of 0 would be refused with an error line every second.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Size().width, 160);
    EXPECT_EQ(Size().height, 0);
}

TEST_F(SteamResolutionTest, NothingActsWhileTheSwitchIsOff) {
    edition.Select(false);
    Keeper();
    engine::Screen::SetSize(1000, 700, false);
    engine::Preferences::DeleteKey("FULLSCREEN");
    RunFrames(120);
    EXPECT_EQ(Size().width, 1000);
    EXPECT_FALSE(engine::Preferences::HasKey("FULLSCREEN"));
    // The component exists, yet it has not made itself the shared instance.
    EXPECT_FALSE(SteamResolution::instance);
}

} // namespace
