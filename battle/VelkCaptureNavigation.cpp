// The capture screen's desktop edition: keys or a gamepad move the desktop cursor between the party and
// storage buttons, over the party slots (three to a row) when the party is full, and between the swap
// question's yes and no; action presses, cancel backs out.
#include "battle/BattleNavigation.h"
#include "battle/VelkCapture.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {
constexpr float kCursorOffset = -140;
} // namespace

void VelkCapture::FitMonsterDisplay() {
    if (Edition::IsDesktop()) {
        // The template's stage already doubles its children, so 0.66 here shows the monster at
        // 1.32 times its built size.
        monsterDisplay->transform().SetLocalScale({0.66f, 0.66f, 1});
    }
}

void VelkCapture::KeysOnOpening(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return;
    }
    // Runs once everything already in the opening has played. The id set below marks the whole
    // sequence, not just this step.
    opening.AppendCallback([this] { KeysOnPartyButton(); });
    opening.SetId(kCursorGroup);
}

void VelkCapture::KeysOnPartyButton() {
    if (Edition::IsDesktop() && partyButton) {
        VelkSteam::SetCursor("capture_party", &partyButton->transform(), kCursorOffset, 0);
    }
}

void VelkCapture::KeysOnFirstPartySlot() {
    if (Edition::IsDesktop()) {
        steamPartySlotIndex = 0;
        PlaceSlotCursor();
    }
}

void VelkCapture::KeysBackOnSlot() {
    if (Edition::IsDesktop()) {
        // steamPartySlotIndex is left as it was, so the cursor returns to the slot it last stood
        // on.
        PlaceSlotCursor();
    }
}

void VelkCapture::KeysOnSwapYes() {
    if (Edition::IsDesktop() && partySwapYesButton) {
        VelkSteam::SetCursor("capture_party_swap_yes", &partySwapYesButton->transform(), -125, 0, "yellow");
    }
}

float VelkCapture::StorageTeleportScale() {
    // Both conditions must hold for 1.15, half of 2.3; a desktop without the HD frames gets the
    // phone's 2.3.
    return Edition::IsDesktop() && VelkSteam::IsHDAnimation("ANIMATIONS/TELEPORT") ? 1.15f : 2.3f;
}

void VelkCapture::PlaceSlotCursor() {
    // A negative index turns into a huge unsigned value, so the one bound check below rejects both
    // ends.
    const std::size_t slot = static_cast<std::size_t>(steamPartySlotIndex);
    if (slot < partySlots.size() && partySlots[slot]) {
        VelkSteam::SetCursor("capture_party_slot_selector", &partySlots[slot]->transform(), -125, 80, "yellow");
    }
}

void VelkCapture::UpdateSteamControl() {
    if (!Edition::IsDesktop()) {
        return;
    }
    const auto [right, left, action, cancel] = BattleNavigation::Pressed();
    const bool swapOpen = partySwapBox && partySwapBox->activeSelf();
    // While the swap question is open the party list takes no keys, even though it may still be
    // active.
    if (partyMenu && partyMenu->activeSelf() && !swapOpen) {
        const int last = static_cast<int>(partySlots.size()) - 1;
        const int step = right ? 1 : left ? -1 : VelkSteam::JustPressedDown() ? 3 : VelkSteam::JustPressedUp() ? -3 : 0;
        if (step != 0) {
            // With six slots, down from 4 gives 7 and stops at 5, and up from 1 gives -2 and stops
            // at 0. The max keeps the upper bound valid when there are no slots and last is -1.
            steamPartySlotIndex = std::clamp(steamPartySlotIndex + step, 0, std::max(0, last));
            PlaceSlotCursor();
        }
        // The move above has already happened, so action presses the newly chosen slot; cancel
        // wins over action.
        if (cancel) {
            PartyExitPressed();
        } else if (action) {
            PartySlotPressed(steamPartySlotIndex);
        }
        return;
    }
    if (swapOpen) {
        if ((right || left) && partySwapYesButton && partySwapNoButton) {
            const bool onYes = VelkSteam::IsCursor("capture_party_swap_yes");
            VelkSteam::SetCursor(onYes ? "capture_party_swap_no" : "capture_party_swap_yes",
                                 onYes ? &partySwapNoButton->transform() : &partySwapYesButton->transform(), -125, 0,
                                 "yellow");
        }
        if (action) {
            // The cursor's name is the only record of the choice, and anywhere but on yes counts
            // as no.
            VelkSteam::IsCursor("capture_party_swap_yes") ? PartySwapYesPressed() : PartySwapNoPressed();
        } else if (cancel) {
            PartySwapNoPressed();
        }
        return;
    }
    const bool onParty = VelkSteam::IsCursor("capture_party");
    // Until the cursor stands on one of the two buttons, the keys do nothing here.
    if (!onParty && !VelkSteam::IsCursor("capture_storage")) {
        return;
    }
    if ((right || left) && partyButton && storageButton) {
        VelkSteam::SetCursor(onParty ? "capture_storage" : "capture_party",
                             onParty ? &storageButton->transform() : &partyButton->transform(), kCursorOffset, 0);
    } else if (action) {
        onParty ? PartyButtonPressed() : StorageButtonPressed();
    }
}
