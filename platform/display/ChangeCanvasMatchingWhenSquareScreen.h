// On a full-screen canvas laid out for 16:9: on phones and tablets its scaler matches `valueWhenSquare` on
// a square screen and `valueWhenRectangular` otherwise; applied when it starts and on every profile change.
#pragma once

#include "platform/display/ProfileApplier.h"

class ChangeCanvasMatchingWhenSquareScreen : public StartProfileApplier<ChangeCanvasMatchingWhenSquareScreen> {
public:
    float valueWhenSquare = 0;
    float valueWhenRectangular = 1;

    void Apply();
};
