/*
 * Gathers the registration of three map screens into one call, made in a fixed order.
 */
#include "overworld/menus/MapScreenTemplates.h"

#include "overworld/totems/VelkTotem.h"
#include "overworld/totems/VelkTotemUI.h"
#include "overworld/wardens/VelkWardens.h"

void MapScreenTemplates::Register() {
    VelkWardens::Register();
    VelkTotem::Register();
    VelkTotemUI::Register();
}
