// The desktop backend: an SDL window with its renderer, SDL_mixer sound, the system clipboard, and keyboard,
// typed text, mouse, finger and gamepad events fed into the input state (the mouse is touch 0). Closing the
// window asks the game to quit.
#pragma once

#include "engine/core/Backend.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlFingers;
class SdlGamepads;
class SdlMixerAudioDevice;
class WindowRenderer;

class SdlBackend : public Backend {
public:
    SdlBackend(int width, int height, const std::string& title);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False (after a log line) when no window or renderer could be made.
    bool IsReady() const;

    void WaitForNextFrame(int targetFrameRate) override;
    double Clock() const override;
    void PollInput() override;
    void Present() override;
    bool QuitRequested() const override { return quit_; }

private:
    void ApplyResolution(int width, int height, bool fullScreen);
    // The display's refresh rate in hertz; 0 when unknown.
    int DisplayRate() const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowRenderer> renderer_;
    std::unique_ptr<SdlMixerAudioDevice> audio_;
    std::unique_ptr<SdlGamepads> gamepads_;
    std::unique_ptr<SdlFingers> fingers_;
    std::uint64_t start_ = 0;
    std::uint64_t frequency_ = 1;
    double nextFrame_ = 0.0;
    bool quit_ = false;
};

} // namespace engine
