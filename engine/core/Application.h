// The frame loop over one backend.
#pragma once

#include <functional>
#include <optional>

namespace engine {

class Backend;

// One frame, in order:
//  1. the backend waits for the frame and advances the clock; Time advances; the backend reads input
//  2. frame systems of phase Early (network polling, ...)
//  3. pending Start calls
//  4. Update of every enabled component on an active object (in order of creation)
//  5. delayed calls (Invoke) that are due
//  6. frame systems of phase Update (routines first), then of phase Tweens
//  7. LateUpdate, then frame systems of phase Late
//  8. end of frame: end-of-frame callbacks, delayed destroys that are due, a requested scene load
//  9. the backend presents the frame
class Application {
public:
    // Binds the loop to `backend` (which must outlive it) and resets the clocks.
    static void Start(Backend& backend);
    static bool IsRunning() { return backend_ != nullptr; }
    // Runs one frame.
    static void Step();
    // Runs frames until Quit, the backend's quit request, or `frames` frames; returns the frames run.
    static int Run(std::optional<int> frames = std::nullopt);
    // Ends Run after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    // Whether the game keeps running while its window is in the background (a desktop setting).
    static bool runInBackground() { return runInBackground_; }
    static void SetRunInBackground(bool run) { runInBackground_ = run; }
    // Destroys every object (OnDisable, OnDestroy), runs the shutdown steps of the modules and unbinds
    // the backend, so a new Start begins from an empty world.
    static void Shutdown();
    static Backend* backend() { return backend_; }

    // Runs `callback` once at the end of the current frame (before delayed destroys and scene loads).
    static void AtEndOfFrame(std::function<void()> callback);

private:
    static inline Backend* backend_ = nullptr;
    static inline bool quitRequested_ = false;
    static inline bool runInBackground_ = true;
    static inline double lastClock_ = 0.0;
};

} // namespace engine
