#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateTopMenuVisibility() {
    LogNotBuiltYet("UpdateTopMenuVisibility");
}

void VelkMap::UpdateTopMenuAlpha() {
    LogNotBuiltYet("UpdateTopMenuAlpha");
}

void VelkMap::ZarnPadButtonPressed() {
    LogNotBuiltYet("ZarnPadButtonPressed");
}

void VelkMap::BackpackButtonPressed() {
    LogNotBuiltYet("BackpackButtonPressed");
}

void VelkMap::PremiumButtonPressed() {
    LogNotBuiltYet("PremiumButtonPressed");
}

void VelkMap::WheelButtonPressed() {
    LogNotBuiltYet("WheelButtonPressed");
}

void VelkMap::MenuButtonPressed() {
    LogNotBuiltYet("MenuButtonPressed");
}

void VelkMap::ShowHatcheryMenu() {
    LogNotBuiltYet("ShowHatcheryMenu");
}

void VelkMap::OpenRegularShop() {
    LogNotBuiltYet("OpenRegularShop");
}

void VelkMap::ShowZarnBoxTutorial() {
    LogNotBuiltYet("ShowZarnBoxTutorial");
}

void VelkMap::ShowPremiumTutorial() {
    LogNotBuiltYet("ShowPremiumTutorial");
}

void VelkMap::RonTutorialWheel() {
    LogNotBuiltYet("RonTutorialWheel");
}

void VelkMap::RonTutorialPremium() {
    LogNotBuiltYet("RonTutorialPremium");
}

void VelkMap::FinishRonTutorial() {
    LogNotBuiltYet("FinishRonTutorial");
}

void VelkMap::ShowStarterSelectionMenu() {
    LogNotBuiltYet("ShowStarterSelectionMenu");
}

void VelkMap::EnterShop() {
    LogNotBuiltYet("EnterShop");
}

void VelkMap::CloseZarnPad(bool avatarChanged, bool petChanged) {
    LogNotBuiltYet("CloseZarnPad");
}

void VelkMap::CloseBackpack() {
    LogNotBuiltYet("CloseBackpack");
}

void VelkMap::ClosePremium() {
    LogNotBuiltYet("ClosePremium");
}

void VelkMap::CloseWheel() {
    LogNotBuiltYet("CloseWheel");
}

void VelkMap::CloseHatchery() {
    LogNotBuiltYet("CloseHatchery");
}

void VelkMap::CloseShop() {
    LogNotBuiltYet("CloseShop");
}

void VelkMap::CloseStarterSelectionMenu() {
    LogNotBuiltYet("CloseStarterSelectionMenu");
}

void VelkMap::ShopFinished() {
    LogNotBuiltYet("ShopFinished");
}

void VelkMap::CloseMenu() {
    LogNotBuiltYet("CloseMenu");
}

void VelkMap::SavingFromZarnPad() {
    LogNotBuiltYet("SavingFromZarnPad");
}

void VelkMap::PseudoActivate() {
    gameObject().SetActive(true);
}

void VelkMap::PseudoDeactivate() {
    gameObject().SetActive(false);
}
