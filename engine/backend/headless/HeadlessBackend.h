// A backend without a window: fixed 1/60 s frames as fast as possible, input from a script.
#pragma once

#include "engine/core/Backend.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Starts from released keys and pointer, so one run's input does not leak into the next.
    HeadlessBackend();

    void WaitForNextFrame(int targetFrameRate) override;
    double Clock() const override { return static_cast<double>(frames_) * kFrameSeconds; }
    void PollInput() override;
    void Present() override {}
    bool QuitRequested() const override { return false; }

    ScriptedInput& script() { return script_; }

private:
    long long frames_ = 0;
    ScriptedInput script_;
};

} // namespace engine
