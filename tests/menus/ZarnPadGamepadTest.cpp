// A gamepad plugged in while the map runs drives the menu device: the pad is SDL's virtual controller, its
// events read through the desktop backend's game-controller handling into the frame's input, from the
// map's menu button (Start) over the main screen to the save box and back to the map.
#include "engine/backend/sdl/SdlGamepads.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdlib.h>

namespace {

class ZarnPadGamepadTest : public ZarnPadWorld {
protected:
    void SetUp() override {
        ZarnPadWorld::SetUp();
        // Without a window nothing has focus, and SDL holds back pad events from unfocused programs.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        gamepads_ = std::make_unique<engine::SdlGamepads>();
    }
    void TearDown() override {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(device_);
        }
        gamepads_.reset();
        ZarnPadWorld::TearDown();
    }

    // One frame whose input includes what SDL's queue holds by then.
    void PadFrame() {
        input().Call(frame() + 1, [this] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                gamepads_->Handle(event);
            }
        });
        RunFrames(1);
    }
    void PlugIn() {
        device_ = AttachVirtualPad("Virtual pad");
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        PadFrame();
    }
    // The button pressed in one frame and let go in the next, then `seconds` more.
    void Press(SDL_GameControllerButton button, float seconds = 0) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        PadFrame();
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        PadFrame();
        RunSeconds(seconds);
    }
    static std::string At() { return VelkSteam::currentCursorLocation.value_or("(none)"); }

    std::unique_ptr<engine::SdlGamepads> gamepads_;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(ZarnPadGamepadTest, APadPluggedInLaterOpensTheDeviceReachesTheSaveBoxAndLeaves) {
    edition.Select(true);
    StartOnPlainMap();
    MakeDesktopCursorHolder();
    RunSeconds(1);
    ASSERT_FALSE(engine::Input::IsGamepadConnected(0));
    PlugIn();
    ASSERT_TRUE(engine::Input::IsGamepadConnected(0)) << "the pad takes the first slot while the map runs";

    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(map().ZarnPadContainer) << "Start is the map's menu button";
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    EXPECT_EQ(At(), "zarnpad_profile");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(At(), "zarnpad_save");
    Press(SDL_CONTROLLER_BUTTON_A, 1.0f);
    EXPECT_TRUE(Shown(d.saveBox));
    EXPECT_EQ(At(), "zarnpad_data_save");
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(At(), "zarnpad_data_load");

    Press(SDL_CONTROLLER_BUTTON_B, 1.0f);
    EXPECT_FALSE(Shown(d.saveBox));
    EXPECT_EQ(At(), "zarnpad_save");
    Press(SDL_CONTROLLER_BUTTON_B, 1.0f);
    EXPECT_FALSE(map().ZarnPadContainer) << "B from the main screen gives the map back";
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
