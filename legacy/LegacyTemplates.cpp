/*
 * Gathers the template registration of the older screens behind one call, so the caller does not
 * need to know the single classes. It keeps no state: the classes are called in the listed order
 * and each registers its own templates.
 */
#include "legacy/LegacyTemplates.h"

#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/Skiller.h"
#include "legacy/characters/Emoticon.h"
#include "legacy/devscenes/CachingLoadExample.h"
#include "legacy/devscenes/EventChecker.h"
#include "legacy/devscenes/ExportZarnlingStats.h"
#include "legacy/devscenes/MemTest.h"
#include "legacy/explore/ExploreScreenController.h"
#include "legacy/field/FieldScreenScene.h"
#include "legacy/screens/GameOverScreenController.h"
#include "legacy/screens/MenuScreenTemplates.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/title/AvatarSelectionScreenController.h"
#include "legacy/title/GenesisController.h"
#include "legacy/title/IntroductionScreenController.h"
#include "legacy/title/TitleScreenController.h"
#include "legacy/wheel/WheelScreenController.h"
#include "legacy/wheel/WheelSelectionScreenController.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/NewPartyConfirmationBox.h"
#include "legacy/world/ProfileBox.h"
#include "legacy/world/WorldMapController.h"
#include "legacy/world/WorldScreenController.h"

// Has to run before one of these templates is requested, since a template that is not registered
// yields no object. A new class of this family needs its include and a line here.
void LegacyTemplates::Register() {
    ShopScreenController::Register();
    GeneralPromptBox::Register();
    NewPartyConfirmationBox::Register();
    Emoticon::Register();
    Skiller::Register();
    FieldScreenScene::Register();
    BattleScreenController::Register();
    GameOverScreenController::Register();
    MenuScreenTemplates::Register();
#ifdef VELK_DEVELOPER_BUILD
    // Only developer builds register these four, so other builds cannot create them by template.
    // Their headers are included in every build and must compile there too.
    MemTest::Register();
    ExportZarnlingStats::Register();
    EventChecker::Register();
    CachingLoadExample::Register();
#endif
    TitleScreenController::Register();
    GenesisController::Register();
    AvatarSelectionScreenController::Register();
    IntroductionScreenController::Register();
    ProfileBox::Register();
    WorldScreenController::Register();
    WorldMapController::Register();
    ExploreScreenController::Register();
    WheelSelectionScreenController::Register();
    WheelScreenController::Register();
}
