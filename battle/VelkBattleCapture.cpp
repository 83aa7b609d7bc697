// The capture throw: trap selector, golden-trap offer, the throw and its notification.
#include "battle/VelkBattle.h"

void VelkBattle::CaptureButtonPressed() {}

void VelkBattle::ZarnTrapRegularPressed() {}

void VelkBattle::ZarnTrapGoldenPressed() {}

void VelkBattle::ZarnTrapExitPressed() {}

void VelkBattle::ZarnTrapBuyYesPressed() {}

void VelkBattle::ZarnTrapBuyNoPressed() {}

void VelkBattle::ThrowZarnTrap(bool golden) {}
