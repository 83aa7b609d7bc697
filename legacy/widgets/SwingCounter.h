// The frame counter of the legacy cursors: 14 frames one way, then 14 frames the other, and so on.
#pragma once

struct SwingCounter {
    bool forward = true;
    int moved = 0;

    // Counts one frame; answers whether the cursor moves forward on it.
    bool Step() {
        if (moved > 13) {
            moved = 1;
            forward = !forward;
        } else {
            ++moved;
        }
        return forward;
    }
    void Reset() {
        moved = 0;
        forward = true;
    }
};
