// The frame stepping the small animators share: one step along a frame list that loops, or turns at
// its ends and plays back and forth, and the check of a time per frame that would never advance.
#pragma once

#include "engine/codec/NumberText.h"
#include "engine/log/Log.h"

#include <cmath>
#include <string>

class FrameStepper {
public:
    FrameStepper() = delete;

    // The smallest time per frame the animators play.
    static constexpr float kMinimumSpeed = 0.001f;

    // `speed` when it is a positive number; otherwise the minimum, with a log line under `owner`.
    static float CheckedSpeed(const std::string& owner, float speed) {
        if (speed > 0.0f && std::isfinite(speed)) {
            return speed;
        }
        engine::Log::Warning("[" + owner + "] Time per frame " + engine::NumberText::FormatFloat(speed) +
                             " raised to " + engine::NumberText::FormatFloat(kMinimumSpeed));
        return kMinimumSpeed;
    }

    // Moves `index` one frame in its direction. Past an end, `atEnd()` runs first and may stop the step
    // (by returning false); then a back-and-forth list turns and plays from the frame next to that end,
    // and a looping one jumps to its other end. A list of one frame never turns: it stays on frame 0.
    template <class AtEnd> static bool Step(int& index, bool& forward, int count, bool backAndForth, AtEnd atEnd) {
        index += forward ? 1 : -1;
        if (index >= 0 && index < count) {
            return true;
        }
        if (!atEnd()) {
            return false;
        }
        if (count <= 1) {
            index = 0;
        } else if (backAndForth) {
            index = forward ? count - 2 : 1;
            forward = !forward;
        } else {
            index = forward ? 0 : count - 1;
        }
        return true;
    }
    static void Step(int& index, bool& forward, int count, bool backAndForth) {
        Step(index, forward, count, backAndForth, [] { return true; });
    }
};
