// Sets the pointer's drag threshold from the screen's pixel density, so that a press travels about the
// same physical distance before it turns into a drag on every phone.
#pragma once

#include "engine/core/Behaviour.h"

class AndroidChangeDragThreshold : public engine::Behaviour<AndroidChangeDragThreshold> {
public:
    int referenceDPI = 100;
    float referencePixelDrag = 8;
    float multiplier = 1;

    // Reads the remote multiplier and applies the screen's dpi.
    void Start() override;
    // multiplier x referencePixelDrag x dpi / referenceDPI, rounded half to even; a dpi of 0 or below (an
    // unknown density) keeps the threshold as it is.
    void UpdatePixelDrag(float screenDpi);
};
