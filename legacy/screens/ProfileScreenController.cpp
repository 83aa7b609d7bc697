/*
 * Fills the profile's labels once at Start, so values that change while it is open are not
 * redrawn, and hands the exit press on to the close delegate set by the opener.
 */
#include "legacy/screens/ProfileScreenController.h"

#include "legacy/state/Core.h"
#include "legacy/world/ProfileBox.h"

void ProfileScreenController::Start() {
    SetText(nameLabel, ProfileBox::PlayerName());
    SetText(coinsLabel, std::to_string(Core::GetGold()));
    SetText(diamondsLabel, std::to_string(Core::GetDiamonds()));
    SetText(capturedLabel, std::to_string(Core::capturedVelkling.size()));
    SetText(bottomLabel, Core::getLine("PROFILE", 0));
    if (exitButton) {
        exitButton->onClick().AddListener(*this, &ProfileScreenController::ExitButtonPressed);
    }
}

void ProfileScreenController::ExitButtonPressed() {
    RunCloseDelegate();
}
