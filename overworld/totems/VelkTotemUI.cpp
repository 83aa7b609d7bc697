/*
 * Fills the totem picture once at start, then turns presses into travel. The position of a button
 * in the list serves as its totem id, both for the unlock check and for its name text. A press
 * looks its index up in the totem table and hands the entry it finds to TotemTravel; an index
 * without an entry does nothing.
 */
#include "overworld/totems/VelkTotemUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "overworld/VelkMap.h"
#include "overworld/totems/TotemTravel.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

void VelkTotemUI::Start() {
    if (background) {
        background->SetSprite(VelkCache::GetPictureSprite("TotemUI/BG"));
        background->SetNativeSize();
    }
    for (int i = 0; i < static_cast<int>(totemButtons.size()); ++i) {
        engine::Image* image = totemButtons[static_cast<std::size_t>(i)].get();
        if (!image) {
            continue;
        }
        const bool unlocked = TotemTravel::IsUnlocked(i);
        // TotemPressed does not test the unlock state itself; the button's interactable flag
        // carries it.
        if (auto* button = image->GetComponent<engine::Button>()) {
            button->SetInteractable(unlocked);
        }
        image->SetSprite(VelkCache::GetPictureSprite(unlocked ? "TotemUI/TotemEnabled" : "TotemUI/TotemDisabled"));
        image->SetNativeSize();
        engine::Transform* labelNode = image->transform().Find("LabelBG/Label");
        if (auto* label = labelNode ? labelNode->gameObject().GetComponent<engine::Text>() : nullptr) {
            // Indices start at 0 and the names at 1, so button 0 shows entry 1.
            label->SetText(unlocked ? GameStrings::Get("misc/totems", i + 1) : "????");
        }
    }
}

void VelkTotemUI::TotemPressed(int index) {
    if (const Totems::TotemEntry* totem = Totems::Get(index)) {
        TotemTravel::Travel(*totem);
    }
}

void VelkTotemUI::BackButtonPressed() {
    if (VelkMap* map = VelkMap::instance.get()) {
        map->WarpTotemBackPressed();
    }
}
