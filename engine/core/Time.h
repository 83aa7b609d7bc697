// Frame timing as the game reads it; advanced by the frame loop only.
#pragma once

namespace engine {

class Time {
public:
    // Seconds of the current frame, scaled by the timeScale in force when the frame began.
    static float deltaTime() { return static_cast<float>(scaledDelta_); }
    static float unscaledDeltaTime() { return static_cast<float>(delta_); }
    // Scaled seconds since the loop started.
    static float time() { return static_cast<float>(time_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    // The same clocks in double, for waits that must not drift over long runs.
    static double timeExact() { return time_; }
    static double unscaledTimeExact() { return unscaledTime_; }
    // Seconds of the backend's clock since the loop started (fixed steps in headless runs).
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeExact() { return realtime_; }
    // Frames begun since the loop started; 1 during the first frame.
    static int frameCount() { return frameCount_; }

    static float timeScale() { return static_cast<float>(timeScale_); }
    // Negative or non-finite scales are refused (logged) and read as 0.
    static void SetTimeScale(float scale);
    // Frames per second the loop paces to; 0 or less means the default of 60.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Waits and delayed calls are due once the clock is within this much of their time, so that a
    // wait of n frames' worth of seconds ends after n frames despite rounding of the frame steps.
    static constexpr double kDueTolerance = 1e-6;

private:
    friend class Application;
    static void Reset();
    static void BeginFrame(double unscaledDelta, double realtime);

    static inline double delta_ = 0.0;
    static inline double scaledDelta_ = 0.0;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double timeScale_ = 1.0;
    static inline int frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
};

} // namespace engine
