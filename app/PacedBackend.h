// Stand-in for the window backend: the real clock, frames paced to the target frame rate, no window.
#pragma once

#include "engine/core/Backend.h"

#include <chrono>

class PacedBackend : public engine::Backend {
public:
    PacedBackend();

    void WaitForNextFrame(int targetFrameRate) override;
    double Clock() const override;
    void PollInput() override;
    void Present() override {}
    bool QuitRequested() const override { return false; }

private:
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::time_point start_;
    SteadyClock::time_point nextFrame_;
};
