// The player's commands besides skills and capture: party, backpack, run, rest, the desktop cursor.
#include "battle/VelkBattle.h"

void VelkBattle::PartyButtonPressed(bool force) {}

void VelkBattle::PartySlotPressed(int index) {}

void VelkBattle::PartyExitButtonPressed() {}

void VelkBattle::ItemsButtonPressed() {}

void VelkBattle::InventoryClosed(bool usedAnItem) {}

void VelkBattle::RunButtonPressed() {}

void VelkBattle::RunYesPressed() {}

void VelkBattle::RunNoPressed() {}

void VelkBattle::RestingYesPressed() {}

void VelkBattle::RestingNoPressed() {}

void VelkBattle::ReloadSkillIcons() {}

void VelkBattle::UpdateSteamControl() {}

void VelkBattle::RefreshSteamCursor() {}

void VelkBattle::UpdateGyroscope() {}

void VelkBattle::EchoObject(engine::GameObject& original) {}

int VelkBattle::ConvertFontSize(int fontSize) {
    return fontSize;
}

void VelkBattle::Previous4Skills() {}

void VelkBattle::Next4Skills() {}

void VelkBattle::PreviousMonsterPressed() {}

void VelkBattle::NextMonsterPressed() {}

void VelkBattle::AttackButtonPressed() {}

void VelkBattle::HitButtonPressed() {}
