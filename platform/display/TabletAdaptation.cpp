/*
 * Sets scales, colours and canvas matching once, when each component starts; later screen changes
 * are not followed.
 */
#include "platform/display/TabletAdaptation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/ResolutionProfile.h"

void IpadScaler::Start() {
    if (DisplayDevice::Tablet()) {
        transform().SetLocalScale({ScaleForIPads, ScaleForIPads, ScaleForIPads});
    }
}

void IPADBG::Start() {
    for (const auto& image : {top, bot}) {
        // Either band may be left empty and is then skipped.
        if (image) {
            image->SetColor({0, 0, 0, 1});
        }
    }
}

void DeviceScaler::Start() {
    transform().SetLocalScale({1, 1, 1});
}

void AndroidCanvasFitter::Start() {
    // On the desktop edition the canvas keeps the matching it was given.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && ResolutionProfile::IsMobilePlatform()) {
        canvas->SetMatchWidthOrHeight(targetScale);
    }
}
