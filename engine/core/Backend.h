// What a platform backend gives the frame loop: events, presentation, quit requests and the clock.
#pragma once

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;

    // Called first in every frame: waits until the frame is due (pacing to `targetFrameRate` frames per
    // second) and advances the clock. A headless backend returns at once and steps a fixed 1/60 s.
    virtual void WaitForNextFrame(int targetFrameRate) = 0;
    // Seconds since the backend started; the loop takes frame times from its differences.
    virtual double Clock() const = 0;
    // Reads the platform's events into the input state of this frame.
    virtual void PollInput() = 0;
    // Shows the finished frame (draws it, in backends that draw).
    virtual void Present() = 0;
    // True once the platform asked the game to close (the window was closed).
    virtual bool QuitRequested() const = 0;
};

} // namespace engine
