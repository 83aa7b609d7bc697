#include "legacy/LegacyTemplates.h"

#include "legacy/battle/Skiller.h"
#include "legacy/characters/Emoticon.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/NewPartyConfirmationBox.h"

void LegacyTemplates::Register() {
    ShopScreenController::Register();
    GeneralPromptBox::Register();
    NewPartyConfirmationBox::Register();
    Emoticon::Register();
    Skiller::Register();
}
