// The catalogue's desktop edition: the keys walk the slots kept here, a selected slot scrolls into view,
// and it opens on the action button or a mouse click rather than on a second tap.
#include "engine/input/Input.h"
#include "menus/VelkZarnPad.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void VelkZarnPad::KeepSlotForKeys(engine::Button& button) {
    if (Edition::IsDesktop()) {
        steamDatabaseSlotsCachedButtons.emplace_back(&button);
    }
}

bool VelkZarnPad::DatabaseSlotConfirmed(engine::GameObject& slot) {
    if (!Edition::IsDesktop()) {
        return true;
    }
    const bool confirmed = VelkSteam::PressedActionButton() || engine::Input::GetMouseButtonUp(0);
    if (databaseSlotTemplate && databaseSlotTemplate->transform().parent()) {
        ScrollIntoView(*databaseSlotTemplate->transform().parent(), slot.transform().GetSiblingIndex());
    }
    return confirmed;
}
