#include "legacy/screens/ProfileScreenController.h"

#include "core/save/VelkSaveData.h"
#include "services/legacy/Core.h"

#include <string>

void ProfileScreenController::Start() {
    // The older screens' own name, set by their server profile or save; until then the name the player gave
    // the game.
    const std::string live = VelkSaveData::current ? VelkSaveData::current->playerName : std::string();
    SetText(nameLabel, Core::playerName.empty() ? live : Core::playerName);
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
