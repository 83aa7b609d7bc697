/*
 * Paces a run without a window by sleeping until a deadline that moves on by one frame per call,
 * so small oversleeps do not add up.
 */
#include "app/PacedBackend.h"

#include "engine/input/Input.h"

#include <thread>

namespace {
constexpr int kDefaultFrameRate = 60;
}

PacedBackend::PacedBackend() : start_(SteadyClock::now()), nextFrame_(start_) {
    engine::Input::Reset();
}

void PacedBackend::WaitForNextFrame(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const auto frame = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / rate));
    nextFrame_ += frame;
    const auto now = SteadyClock::now();
    // Lateness of up to one frame keeps the schedule: at 60 frames, being 10 ms late leaves about
    // 6.7 ms until the next deadline.
    if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
    } else if (now - nextFrame_ > frame) {
        nextFrame_ = now; // far behind: start the schedule afresh instead of rushing to catch up
    }
}

double PacedBackend::Clock() const {
    return std::chrono::duration<double>(SteadyClock::now() - start_).count();
}

void PacedBackend::PollInput() {
    engine::Input::BeginFrame();
}
