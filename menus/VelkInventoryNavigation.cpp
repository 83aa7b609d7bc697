// The backpack's desktop edition: the desktop cursor, the golden traps' slot, and keys or a gamepad driving
// the screen: a mouse press hides the cursor picture but keeps its place; otherwise the first of right, left,
// down, up, action and cancel acts on the use box, the apply box or the item list. Slots pressed from the
// cursor run their operation directly.
#include "battle/BattleScreens.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkInventory.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"
#include "services/text/GameStrings.h"

#include <algorithm>

namespace {

// Shared by the two sequences that put the cursor on the first item: the one made on opening and
// the one made after a category change.
constexpr const char* kSelectFirstItemId = "selecting_first_item_inventory";
// While the apply box is shown, SteamNavigation reacts to keys only if the cursor stands at this
// location.
constexpr const char* kApplyLocation = "inventory_apply_on_zarnling";

// Runs the button's own listeners, so a slot chosen by key takes the same path as a pressed one.
// An object without a button is ignored.
void RunBound(engine::GameObject& control) {
    if (auto* button = control.GetComponent<engine::Button>()) {
        button->onClick().Invoke();
    }
}

} // namespace

// The selection runs from a sequence callback, so the slots are collected when the sequence plays
// and not at the moment of this call.
void VelkInventory::KeysOnFirstItem() {
    if (!Edition::IsDesktop()) {
        return;
    }
    auto select = engine::Tweens::NewSequence();
    select->SetTarget(*this, &gameObject());
    select->SetId(kSelectFirstItemId);
    select->AppendCallback([this] { SteamSelectItemSlot(0); });
}

float VelkInventory::PartyPictureScale() {
    return Edition::IsDesktop() ? 0.5f : 0.7f;
}

// Adds nothing and returns false outside category 2, without a save or with a count of zero. With
// 3 golden traps the slot shows the amount 3.
bool VelkInventory::AddGoldenTrapsSlot(int category) {
    if (!Edition::IsDesktop() || category != 2 || !VelkSaveData::current ||
        VelkSaveData::current->GetGoldenTraps() <= 0) {
        return false;
    }
    engine::GameObject* slot = AddItemSlot(engine::Utf8::ToUpper(GameStrings::Get("pc-version/find-trap", 2)),
                                           VelkSaveData::current->GetGoldenTraps());
    // The count comes straight from the save and belongs to no inventory entry, so there is
    // nothing to use or equip.
    if (auto* button = slot->GetComponent<engine::Button>()) {
        button->SetInteractable(false);
    }
    return true;
}

// The cursor's location is the only record of which answer is chosen. SteamNavigation ignores keys
// in the use box until the cursor is on one of the two buttons.
void VelkInventory::KeysOnUseYes() {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (engine::GameObject* yes = BattleScreens::FindObject(*useBox, "YesButton")) {
        VelkSteam::SetFollowingCursor("inventory_use_yes", &yes->transform(), -100, 0, "yellow");
    }
}

// Index and cursor are set together, because SteamNavigation reads the location to accept keys and
// the index to know the unit. The index -1 stands for no unit and fails the range check made
// before a press.
void VelkInventory::KeysOnFirstPartySlot() {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (!partySlots.empty() && partySlots.front()) {
        steamApplyOnZarnlingSlotIndex = 0;
        VelkSteam::SetCursor(kApplyLocation, &partySlots.front()->transform(), -265, 0, "yellow");
    } else {
        steamApplyOnZarnlingSlotIndex = -1;
    }
}

// Using up an item can shorten the list. SteamSelectItemSlot clamps the remembered index, so index
// 4 with four slots left lands on slot 3.
void VelkInventory::KeysBackOnItem() {
    if (Edition::IsDesktop()) {
        SteamSelectItemSlot(steamItemSlotIndex);
    }
}

bool VelkInventory::KeysWaitForOpening() const {
    return Edition::IsDesktop() && opening;
}

bool VelkInventory::WalletOpensStore() {
    return !Edition::IsDesktop();
}

// Accepts an index outside the list and clamps it: with five slots, 7 becomes 4 and -1 becomes 0.
// Callers can therefore add or subtract one without checking the ends.
void VelkInventory::SteamSelectItemSlot(int index) {
    const std::vector<engine::GameObject*> slots = ItemSlots();
    if (slots.empty()) {
        // With -1 the action key finds no slot to press, while the next move down asks for index 0
        // again.
        steamItemSlotIndex = -1;
        VelkSteam::ClearCursor();
        return;
    }
    steamItemSlotIndex = std::clamp(index, 0, static_cast<int>(slots.size()) - 1);
    engine::GameObject& slot = *slots[static_cast<std::size_t>(steamItemSlotIndex)];
    if (itemScroll) {
        ItemScreenUi::ScrollToShow(*itemScroll, slot, 100);
    }
    VelkSteam::SetFollowingCursor("inventory_item_slot", &slot.transform(), 0, -40, "yellow");
}

void VelkInventory::SteamNavigation() {
    if (!Edition::IsDesktop()) {
        return;
    }
    // Handled before the closing check, so a click still hides the picture while the backpack
    // closes.
    if (engine::Input::GetMouseButtonDown(0)) {
        VelkSteam::InvisibleCursor();
    }
    if (closingScene) {
        return;
    }
    // Each flag excludes those before it, so a frame carries out one input at most. If right and
    // action arrive together, only right counts, and the action button is not even polled.
    const bool right = VelkSteam::JustPressedRight();
    const bool left = !right && VelkSteam::JustPressedLeft();
    const bool down = !right && !left && VelkSteam::JustPressedDown();
    const bool up = !right && !left && !down && VelkSteam::JustPressedUp();
    const bool action = !right && !left && !down && !up && VelkSteam::PressedActionButton();
    const bool cancel = !right && !left && !down && !up && !action && VelkSteam::PressedCancelButton();
    // A shown box takes the input for itself and returns, which keeps keys from moving the item
    // list behind it.
    if (ItemScreenUi::Shown(useBox)) {
        const bool onYes = VelkSteam::IsCursor("inventory_use_yes");
        const bool onNo = VelkSteam::IsCursor("inventory_use_no");
        // With two answers, left and right do the same thing: they switch to the other button.
        if ((right || left) && (onYes || onNo)) {
            const char* child = onYes ? "NoButton" : "YesButton";
            if (engine::GameObject* target = BattleScreens::FindObject(*useBox, child)) {
                VelkSteam::SetFollowingCursor(onYes ? "inventory_use_no" : "inventory_use_yes", &target->transform(),
                                              -100, 0, "yellow");
            }
        } else if ((action || cancel) && (onYes || onNo)) {
            // Cleared before the answer runs, so that a cursor placed by UseYes or UseNo is not
            // wiped afterwards. Cancel counts as No even while the cursor is on Yes.
            VelkSteam::ClearCursor();
            if (action && onYes) {
                UseYes();
            } else {
                UseNo();
            }
        }
        return;
    }
    if (ItemScreenUi::Shown(applyBox)) {
        if (!VelkSteam::IsCursor(kApplyLocation)) {
            return;
        }
        // An empty party gives -1, which rules out both moving and pressing below.
        const int last = static_cast<int>(partySlots.size()) - 1;
        const int index = steamApplyOnZarnlingSlotIndex;
        if ((down || up) && last >= 0) {
            steamApplyOnZarnlingSlotIndex = std::clamp(index + (down ? 1 : -1), 0, last);
            if (const auto& slot = partySlots[static_cast<std::size_t>(steamApplyOnZarnlingSlotIndex)]) {
                VelkSteam::SetCursor(kApplyLocation, &slot->transform(), -265, 0, "yellow");
            }
        } else if (action && index >= 0 && index <= last && partySlots[static_cast<std::size_t>(index)]) {
            // PartySlotPressed is called directly and not through the button, so the interactable
            // flag has to be checked here.
            auto* button = partySlots[static_cast<std::size_t>(index)]->GetComponent<engine::Button>();
            if (button && button->IsInteractable()) {
                PartySlotPressed(index);
            }
        } else if (cancel) {
            VelkSteam::ClearCursor();
            ExitButtonPressed();
            SteamSelectItemSlot(steamItemSlotIndex);
        }
        return;
    }
    const int categories = static_cast<int>(categorySpritesActive.size());
    if ((right || left) && categories > 0) {
        // Wraps round at both ends. The remainder of a negative number is negative in C++, hence
        // the added count: left from 0 of 5 gives -1, then 4, and right from 4 gives 0.
        CategoryPressed(((selectedCategoryIndex + (right ? 1 : -1)) % categories + categories) % categories);
        auto first = engine::Tweens::NewSequence();
        first->SetTarget(*this, &gameObject())->SetId(kSelectFirstItemId);
        // The callback holds a Ref and checks it, so nothing is selected if the backpack is gone
        // by the time it runs.
        first->InsertCallback(0, [self = engine::Ref<VelkInventory>(this)] {
            if (self) {
                self->steamItemSlotIndex = 0;
                self->SteamSelectItemSlot(0);
            }
        });
    } else if (down || up) {
        // Unlike the categories, the item list stops at its ends, through the clamp in
        // SteamSelectItemSlot.
        SteamSelectItemSlot(steamItemSlotIndex + (down ? 1 : -1));
    } else if (action) {
        // The list is collected afresh and the index checked against it, since the slots may have
        // changed since the cursor was placed.
        const std::vector<engine::GameObject*> slots = ItemSlots();
        if (steamItemSlotIndex >= 0 && steamItemSlotIndex < static_cast<int>(slots.size())) {
            RunBound(*slots[static_cast<std::size_t>(steamItemSlotIndex)]);
        }
    } else if (cancel) {
        VelkSteam::ClearCursor();
        ExitButtonPressed();
    }
}
