// The catalogue's desktop edition: the keys walk the slots kept here (a direction selects, the action
// opens), a selected slot scrolls into view, and it opens on the action button or a mouse click rather
// than on a second tap.
#include "engine/input/Input.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {

using ZarnPadMotion::Shown;
using ZarnPadNavigation::Input;
using ZarnPadNavigation::IsDirection;
using ZarnPadNavigation::StepOf;

} // namespace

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

void VelkZarnPad::NavigateDatabase(Input input) {
    const int count = static_cast<int>(steamDatabaseSlotsCachedButtons.size());
    if (!Shown(databaseSubMenu) || count == 0 || Shown(databaseInfoPage)) {
        return;
    }
    if (IsDirection(input)) {
        selectedDatabaseIndex = ZarnPadNavigation::GridStep(selectedDatabaseIndex, StepOf(input, 4), count - 1);
    } else if (input != Input::Confirm) {
        return;
    }
    selectedDatabaseIndex = std::clamp(selectedDatabaseIndex, 0, count - 1);
    if (const auto& slot = steamDatabaseSlotsCachedButtons[selectedDatabaseIndex]) {
        slot->Press();
    }
}
