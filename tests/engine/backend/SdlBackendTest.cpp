/*
 * Feeds SDL events and a virtual game pad into the desktop backend and checks what the engine's
 * Input, Clipboard and DeviceInfo make of them. The fixture selects SDL's dummy drivers, opens the
 * backend and starts the application on it. Tests queue their events first and then call
 * Application::Step, which carries them into the input state of that frame. The last test does
 * without the fixture, because it needs an environment with no video driver chosen.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/core/Application.h"
#include "engine/input/Clipboard.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "tests/support/VirtualPad.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vector>

using namespace engine;

namespace {

// The real desktop backend on SDL's window-less drivers, fed with events the way a desktop would send them.
class SdlBackendTest : public testing::Test {
protected:
    static constexpr int kWidth = 1334;
    static constexpr int kHeight = 750;

    void SetUp() override {
        // SDL reads these variables when its subsystems start, so they must be set before the
        // backend is constructed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has focus, and SDL holds back pad events from unfocused windows.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        backend_ = std::make_unique<SdlBackend>(kWidth, kHeight, "Velk test");
        ASSERT_TRUE(backend_->IsReady());
        Application::Start(*backend_);
    }
    void TearDown() override {
        // The application stops first, while the backend it runs on still exists.
        Application::Shutdown();
        backend_.reset();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    static std::vector<int> FingerIds() {
        std::vector<int> ids;
        for (const Touch& touch : Input::touches()) {
            ids.push_back(touch.fingerId);
        }
        return ids;
    }

    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, GamepadsArePluggedInPressedAndPulledOutWhileRunning) {
    const int device = AttachVirtualPad("Virtual pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    Application::Step();
    ASSERT_TRUE(Input::IsGamepadConnected(0));
    EXPECT_EQ(Input::GetGamepadName(0), "Virtual pad");

    // This handle is the test's own and serves to set the virtual pad's state. It is closed again
    // before the device is detached.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    // SDL's stick axis grows downwards while the engine's grows upwards, so the lowest raw value
    // must come out as exactly 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed fully up
    Application::Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::B));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
    Application::Step();
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::B));
    SDL_JoystickClose(joystick);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Application::Step();
    EXPECT_FALSE(Input::IsGamepadConnected(0));
}

TEST_F(SdlBackendTest, FingersGetSmallIdsAndTheMouseIsTouchZero) {
    PushFinger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 77, 0.1f, 0.9f);
    Application::Step();
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2}));
    // A finger at 0.25 from the top is 0.75 from the bottom, so y is 562.5 of 750.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{kWidth * 0.5f, kHeight * 0.75f})) << "origin bottom-left";

    PushFinger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    Application::Step();
    // Finger 9001 was lifted a frame earlier, which freed id 1, while finger 77 still holds 2.
    // Finger 77 goes up in this same frame but stays listed with the phase Ended, so both ids are
    // seen.
    PushFinger(SDL_FINGERDOWN, 5, 0.3f, 0.3f); // takes the lowest free id again
    PushFinger(SDL_FINGERUP, 77, 0.1f, 0.9f);
    Application::Step();
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    PushFinger(SDL_FINGERUP, 5, 0.3f, 0.3f);
    // The first step reports the touch as ended and the second removes it.
    Application::Step();
    Application::Step();
    EXPECT_EQ(Input::touchCount(), 0);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 100;
    press.button.y = 50;
    Push(press);
    Application::Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts the mouse's y in pixels from the top, so 50 becomes 700 in a window 750 high.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100.0f, kHeight - 50.0f}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlBackendTest, TypedTextReachesTheFrameAsInputString) {
    // Both pieces arrive within one frame and must be joined in order. The second ends in a
    // two-byte UTF-8 character, which has to come through whole.
    for (const char* piece : {"ann@mail", ".example \xC3\xA9"}) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, piece, sizeof(typed.text.text));
        Push(typed);
    }
    Application::Step();
    EXPECT_EQ(Input::inputString(), "ann@mail.example \xC3\xA9");
    Application::Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlBackendTest, ClosingTheWindowOrQuittingAsksTheGameToStop) {
    Application::Step();
    EXPECT_FALSE(backend_->QuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    // The close event is already queued, so Run must come back with 1 and not use up the 100 it
    // was given.
    EXPECT_EQ(Application::Run(100), 1);
    EXPECT_TRUE(backend_->QuitRequested());
}

TEST_F(SdlBackendTest, ClipboardAndDeviceModelComeFromTheSystem) {
    Clipboard::SetText("row 1,2,3");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "row 1,2,3");
    // SDL allocates the returned text, and the caller has to release it with SDL_free.
    SDL_free(text);
    SDL_SetClipboardText("from the system");
    EXPECT_EQ(Clipboard::GetText(), "from the system");
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_NE(DeviceInfo::deviceModel(), "Unknown");
}

TEST(SdlBackendDisplayTest, WithoutADisplayNoInvisibleWindowIsOpened) {
    if (std::filesystem::exists("/dev/dri")) {
        GTEST_SKIP() << "this machine has a graphics device that SDL could draw a screen on";
    }
    // The fixture's settings stay in the process environment after its tests, so the dummy driver
    // has to be removed here, along with the variables that lead to a display.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SdlBackend backend(640, 480, "Velk test");
    EXPECT_FALSE(backend.IsReady());
    EXPECT_FALSE(backend.QuitRequested());
}

} // namespace
