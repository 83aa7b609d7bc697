// The evolution screen's desktop edition: keys or a gamepad stop the evolution, answer the stop question with
// the desktop cursor and leave the result.
#include "battle/VelkEvolution.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

namespace {
constexpr float kCursorOffset = -120;
} // namespace

void VelkEvolution::KeysOnCancelNo() {
    if (Edition::IsDesktop() && cancelNo) {
        VelkSteam::SetCursor("evolution_cancel_no", &cancelNo->transform(), kCursorOffset, 0, "yellow");
    }
}

// The visible control decides what a press means, tested in the order exit button, cancel button,
// question box, so at most one of them reacts per call.
void VelkEvolution::UpdateSteamControl() {
    if (!Edition::IsDesktop()) {
        return;
    }
    const bool action = VelkSteam::PressedActionButton();
    const bool cancel = VelkSteam::PressedCancelButton();
    if (exitButton && exitButton->activeSelf()) {
        if (action || cancel) {
            ExitButtonPressed();
        }
    } else if (cancelButton && cancelButton->activeSelf()) {
        if (cancel) {
            CancelEvolutionPressed();
        }
    } else if (cancelBox && cancelBox->activeSelf()) {
        // With two answers, left and right do the same: they switch sides. A cursor that is on
        // neither answer goes to "no".
        if ((VelkSteam::JustPressedRight() || VelkSteam::JustPressedLeft()) && cancelNo && cancelYes) {
            const bool onNo = VelkSteam::IsCursor("evolution_cancel_no");
            VelkSteam::SetCursor(onNo ? "evolution_cancel_yes" : "evolution_cancel_no",
                                 onNo ? &cancelYes->transform() : &cancelNo->transform(), kCursorOffset, 0, "yellow");
        }
        // Action counts as "yes" only with the cursor on that answer; anywhere else it means "no",
        // as cancel does. Action wins when both are pressed.
        if (action) {
            VelkSteam::IsCursor("evolution_cancel_yes") ? CancelYesPressed() : CancelNoPressed();
        } else if (cancel) {
            CancelNoPressed();
        }
    }
}
