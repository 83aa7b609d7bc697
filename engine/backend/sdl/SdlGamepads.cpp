/*
 * Opens game controllers as SDL reports them and passes their buttons and axes to Input under slot
 * numbers. pads_ holds the open controller of each slot, and null marks a free one. Handle is the
 * entry point: a device event goes to Add or Remove, while button and axis events are translated
 * through the tables and routed by SlotOf. It returns true for events of these kinds, so the
 * caller can stop looking at them.
 */
#include "engine/backend/sdl/SdlGamepads.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <string>
#include <utility>

namespace engine {

namespace {

// The pad's sixteen identity bytes as lower-case hex in 8-4-4-4-12 groups.
std::string GuidText(SDL_JoystickGUID guid) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Each byte gives two digits, so dashes before bytes 4, 6, 8 and 10 make the groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kDigits[guid.data[i] >> 4];
        text += kDigits[guid.data[i] & 0xF];
    }
    return text;
}

// The size is written out, so a new row needs it raised. A size larger than the rows would leave
// zeroed entries, and zero is SDL's A button.
constexpr std::array<std::pair<SDL_GameControllerButton, GamepadButton>, 15> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
}};

// SDL's sticks count y downwards; the game reads y up, like screen points.
struct AxisMapping {
    SDL_GameControllerAxis sdl;
    GamepadAxis axis;
    float sign;
};
constexpr std::array<AxisMapping, 6> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, 1.0f},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY, -1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX, 1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY, -1.0f},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger, 1.0f},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger, 1.0f},
}};

constexpr float kAxisRange = 32767.0f;

} // namespace

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("[Gamepads] - no game-controller support: ") + SDL_GetError());
        // started_ stays false here, so the destructor does not quit a subsystem that was never
        // started.
        return;
    }
    started_ = true;
}

SdlGamepads::~SdlGamepads() {
    for (int slot = 0; slot < Input::kMaxGamepads; ++slot) {
        if (pads_[static_cast<std::size_t>(slot)]) {
            SDL_GameControllerClose(pads_[static_cast<std::size_t>(slot)]);
            Input::DisconnectGamepad(slot);
        }
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Events name a pad by SDL's instance id, which stays the same while it is plugged in; the slot is
// found by comparing that id with the one of each open pad. -1 means the pad has no slot.
int SdlGamepads::SlotOf(SDL_JoystickID id) const {
    for (int slot = 0; slot < Input::kMaxGamepads; ++slot) {
        SDL_GameController* pad = pads_[static_cast<std::size_t>(slot)];
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
            return slot;
        }
    }
    return -1;
}

void SdlGamepads::Add(int deviceIndex) {
    // SDL reports the pads present at start as plugged in too, and may report one twice.
    if (SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) {
        return;
    }
    // The lowest free slot is taken, so a pad plugged in after slot 0 was freed gets slot 0 even
    // when later slots are in use.
    int slot = 0;
    while (slot < Input::kMaxGamepads && pads_[static_cast<std::size_t>(slot)]) {
        ++slot;
    }
    if (slot == Input::kMaxGamepads) {
        Log::Warning("[Gamepads] - every gamepad slot is taken; the new pad is ignored");
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("[Gamepads] - cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    pads_[static_cast<std::size_t>(slot)] = pad;
    const char* name = SDL_GameControllerName(pad);
    // SDL returns null for a pad it has no name for, and a string must not be built from that.
    Input::ConnectGamepad(slot, name ? name : "Gamepad", GuidText(SDL_JoystickGetDeviceGUID(deviceIndex)));
    Log::Info("[Gamepads] - '" + Input::GetGamepadName(slot) + "' in slot " + std::to_string(slot));
}

void SdlGamepads::Remove(SDL_JoystickID id) {
    const int slot = SlotOf(id);
    if (slot < 0) {
        return;
    }
    SDL_GameControllerClose(pads_[static_cast<std::size_t>(slot)]);
    // Null frees the slot for the next pad and keeps the destructor from closing this one twice.
    pads_[static_cast<std::size_t>(slot)] = nullptr;
    Input::DisconnectGamepad(slot);
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In this event "which" is a device index, while in the other controller events handled
        // here it is an instance id.
        Add(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        for (const auto& [sdl, button] : kButtons) {
            if (sdl == event.cbutton.button) {
                Input::SetGamepadButton(SlotOf(event.cbutton.which), button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
        }
        // A button that is not in the table is dropped, yet the event counts as handled.
        return true;
    case SDL_CONTROLLERAXISMOTION:
        for (const AxisMapping& mapping : kAxes) {
            if (mapping.sdl == event.caxis.axis) {
                // A left stick pushed halfway up reads about -16384, and the sign of -1 turns it
                // into about 0.5.
                Input::SetGamepadAxis(SlotOf(event.caxis.which), mapping.axis,
                                      mapping.sign * static_cast<float>(event.caxis.value) / kAxisRange);
            }
        }
        return true;
    default:
        return false;
    }
}

} // namespace engine
