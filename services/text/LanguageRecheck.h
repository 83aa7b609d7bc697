// The once-a-second language re-check shared by the localised label and picture.
#pragma once

class LanguageRecheck {
public:
    LanguageRecheck() = delete;

    // Adds this frame's time to `checkTimer`; true (and the timer back at 0) once it exceeds a second.
    static bool Due(float& checkTimer);
};
