// The starter choice's desktop edition: the cursor comes to the first slot as the opening ends and to No
// as the info page opens, and the larger desktop pictures show at their page size.
#include "effects/animators/QuickAnimator.h"
#include "frontend/starter/VelkStarter.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void VelkStarter::FitHdFrames(QuickAnimator& animator) {
    if (Edition::IsDesktop()) {
        animator.scaling = {true, 0.66f};
    }
}

void VelkStarter::FitHdPicture(engine::Image& display) {
    if (Edition::IsDesktop()) {
        display.transform().SetLocalScale({0.65f, 0.65f, 1.0f});
    }
}

void VelkStarter::KeysAfterOpening(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return;
    }
    opening.InsertCallback(5.2f, [self = engine::Ref<VelkStarter>(this)] {
        if (self && self->slots[0]) {
            VelkSteam::SetCursor("starter_selection", &self->slots[0]->transform(), kCursorOffset, 0.0f);
        }
    });
}

void VelkStarter::KeysOnInfoPage(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return;
    }
    opening.InsertCallback(1.3f, [self = engine::Ref<VelkStarter>(this)] {
        if (self && self->noButton) {
            VelkSteam::SetCursor("starter_selection_no", &self->noButton->transform(), kCursorOffset, 0.0f, "yellow");
        }
    });
}
