// The primary pointer of the older screens: the main mouse button, or any touch.
#pragma once

class PrimaryPointer {
public:
    PrimaryPointer() = delete;
    // A touch began or the main mouse button went down this frame.
    static bool Pressed();
    // A touch ended or the main mouse button came up this frame.
    static bool Released();
};
