/*
 * Scales the drag threshold once at start; a later change of density takes effect only through
 * another UpdatePixelDrag call.
 */
#include "platform/display/AndroidChangeDragThreshold.h"

#include "engine/render/Screen.h"
#include "engine/ui/PointerInput.h"
#include "platform/display/DisplayDevice.h"

#include <cmath>

void AndroidChangeDragThreshold::Start() {
    multiplier = DisplayDevice::RemoteFloat("android-threshold-multiplier", 1.0f);
    UpdatePixelDrag(engine::Screen::dpi());
}

void AndroidChangeDragThreshold::UpdatePixelDrag(float screenDpi) {
    // The negated test also turns away NaN, which `screenDpi <= 0` would let through.
    if (!(screenDpi > 0)) {
        return;
    }
    // With the default fields, 420 dpi gives 1 x 8 x 4.2 = 33.6, which is set as 34 pixels.
    const float threshold = multiplier * (referencePixelDrag * (screenDpi / static_cast<float>(referenceDPI)));
    // The default rounding mode rounds halves to the even neighbour.
    engine::PointerInput::SetDragThreshold(std::nearbyint(threshold));
}
