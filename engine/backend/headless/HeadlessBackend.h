// A backend without a window: fixed 1/60 s frames as fast as possible, input from a script, and (when asked)
// SDL's software renderer drawing every frame off-screen for draw lists and screenshots.
#pragma once

#include "engine/core/Backend.h"
#include "engine/input/ScriptedInput.h"

#include <memory>

namespace engine {

class SoftwareRenderer;

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    struct Options {
        int width = 1334;
        int height = 750;
        // Without drawing there is no renderer and presenting costs nothing: the choice for tests that never
        // look at frames. The screen still reports the size.
        bool draw = false;
    };

    // Starts from released input, a disabled gyroscope, an empty clipboard and a screen of the given size,
    // so one run's state does not leak into the next.
    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // False (after a log line) when drawing was asked for and the off-screen target could not be made.
    bool IsReady() const { return ready_; }

    void WaitForNextFrame(int targetFrameRate) override;
    double Clock() const override { return static_cast<double>(frames_) * kFrameSeconds; }
    void PollInput() override;
    // Draws the frame when drawing.
    void Present() override;
    bool QuitRequested() const override { return false; }

    ScriptedInput& script() { return script_; }
    // The off-screen renderer; null without drawing.
    SoftwareRenderer* renderer() const { return renderer_.get(); }

private:
    long long frames_ = 0;
    ScriptedInput script_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    bool ready_ = true;
};

} // namespace engine
