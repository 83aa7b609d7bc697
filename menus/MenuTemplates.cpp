/*
 * Forwards one Register call to each of the six menu classes, so a caller needs to run just this
 * one.
 */
#include "menus/MenuTemplates.h"

#include "menus/VelkHatchery.h"
#include "menus/VelkInventory.h"
#include "menus/VelkShop.h"
#include "menus/VelkWheel.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnmitePopup.h"

void MenuTemplates::Register() {
    VelkInventory::Register();
    VelkZarnPad::Register();
    VelkHatchery::Register();
    VelkShop::Register();
    VelkWheel::Register();
    ZarnmitePopup::Register();
}
