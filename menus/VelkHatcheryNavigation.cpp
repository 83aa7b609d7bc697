// The storage box's desktop edition: its layout, the desktop cursor beside each box, and keys or a gamepad
// driving the screen: each frame the first input present (a sort key, right, left, down, up, action, cancel)
// acts on the first open layer: the information page, the withdraw, release or deposit box, the party
// picker, the side buttons, else the grid. Operations run directly, whether or not their buttons are
// interactable.
#include "battle/BattleScreens.h"
#include "core/save/VelkSaveData.h"
#include "engine/tween/Tweens.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkHatchery.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>
#include <string>

namespace {

// Has to agree with the divisor in PaintSlot, or up and down would not land on the slot above or
// below.
constexpr int kRowWidth = 4;
constexpr int kFullParty = 6;

// This frame's input: a horizontal or vertical step, the action or the cancel (only the first present).
struct Step {
    int horizontal = 0;
    int vertical = 0;
    bool action = false;
    bool cancel = false;
};

// Tests the inputs in a fixed order and stops at the first one present, so at most one field is
// set. With right and action in the same frame, only the step to the right counts.
Step ReadStep() {
    Step step;
    if (VelkSteam::JustPressedRight()) {
        step.horizontal = 1;
    } else if (VelkSteam::JustPressedLeft()) {
        step.horizontal = -1;
    } else if (VelkSteam::JustPressedDown()) {
        step.vertical = 1;
    } else if (VelkSteam::JustPressedUp()) {
        step.vertical = -1;
    } else if (VelkSteam::PressedActionButton()) {
        step.action = true;
    } else {
        step.cancel = VelkSteam::PressedCancelButton();
    }
    return step;
}

int PartyCount() {
    return VelkSaveData::current ? static_cast<int>(VelkSaveData::current->playerParty.units.size()) : 0;
}

// A box with "Yes" and "No": right or left switch the cursor, the action answers where it sits.
struct YesNoBox {
    // Points to the screen's own member, which is enough because Update builds the table anew on
    // each call.
    const engine::Ref<engine::GameObject>* box;
    // These two are cursor locations; the child objects themselves are looked up as "Yes" and
    // "No".
    const char* yes;
    const char* no;
    // The box's delayed first cursor, cancelled by a switch (and by cancel when `cancelKills`).
    const char* placement;
    bool cancelKills;
    void (VelkHatchery::*yesOperation)();
    void (VelkHatchery::*noOperation)();
};

// Leaves the cursor where it was when the box has no such child.
void PlaceOn(engine::GameObject& box, const char* child, const char* location) {
    if (engine::GameObject* target = BattleScreens::FindObject(box, child)) {
        VelkSteam::SetCursor(location, &target->transform(), -120, 0);
    }
}

// The cursor's location is the only record of the choice. Left and right both toggle it, and a
// cursor not on yes counts as no. An action press before the delayed first cursor has appeared
// therefore answers no, and a step at that moment goes to "Yes".
void Answer(VelkHatchery& storage, const YesNoBox& box, const Step& step) {
    if (step.horizontal != 0) {
        // Without this the delayed first placement could still fire and undo the switch.
        if (box.placement) {
            engine::Tweens::Kill(box.placement);
        }
        if (VelkSteam::IsCursor(box.yes)) {
            PlaceOn(**box.box, "No", box.no);
        } else {
            PlaceOn(**box.box, "Yes", box.yes);
        }
    } else if (step.action) {
        (storage.*(VelkSteam::IsCursor(box.yes) ? box.yesOperation : box.noOperation))();
    } else if (step.cancel) {
        // The withdraw box asks for this because WithdrawNo leaves the placement alone, while
        // ReleaseNoPressed cancels its own.
        if (box.placement && box.cancelKills) {
            engine::Tweens::Kill(box.placement);
        }
        (storage.*box.noOperation)();
    }
}

// The side buttons in their column, top to bottom, each with what pressing it runs.
struct SideButton {
    const char* location;
    engine::Ref<engine::Button> VelkHatchery::*button;
    void (VelkHatchery::*operation)();
};
// The order matters: PlaceOnSide and SideIndex use the position as the row, and Update treats
// entry 0 as withdraw when the party is full.
const SideButton kSideButtons[] = {
    {"storage_withdraw", &VelkHatchery::withdrawButton, &VelkHatchery::WithdrawPressed},
    {"storage_info", &VelkHatchery::infoButton, &VelkHatchery::InfoPressed},
    {"storage_release", &VelkHatchery::releaseButton, &VelkHatchery::ReleasePressed},
};
constexpr int kSideCount = static_cast<int>(std::size(kSideButtons));

// The index must lie within the table; Update clamps it before calling.
void PlaceOnSide(VelkHatchery& storage, int index) {
    if (const auto& button = storage.*kSideButtons[index].button) {
        VelkSteam::SetCursor(kSideButtons[index].location, &button->transform(), -230, -50, "yellow");
    }
}

// Gives -1 when the cursor is not in the column, which Update takes to mean that the grid has the
// keys.
int SideIndex() {
    for (int i = 0; i < kSideCount; ++i) {
        if (VelkSteam::IsCursor(kSideButtons[i].location)) {
            return i;
        }
    }
    return -1;
}

// The sort keys 0 to 3 in order.
void (VelkHatchery::*const kSorts[])() = {&VelkHatchery::SortByName, &VelkHatchery::SortByLevel,
                                          &VelkHatchery::SortByRarity, &VelkHatchery::SortByElement};

int SortPressed() {
    for (int i = 0; i < 4; ++i) {
        if (VelkSteam::PressedSortButton(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace

// Meant to run once, from Start: a second call would shift the three buttons by another 50.
void VelkHatchery::ArrangeForKeys() {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (depositButton) {
        depositButton->gameObject().SetActive(false);
    }
    for (const auto& button : {withdrawButton, infoButton, releaseButton}) {
        if (button) {
            const engine::Vector3 at = button->transform().localPosition();
            button->transform().SetLocalPosition({at.x, at.y + 50, at.z});
        }
    }
    if (sortingMenu) {
        sortingMenu->SetActive(true);
    }
    for (const auto& button : steamSortButtons) {
        if (button) {
            button->SetActive(true);
        }
    }
}

float VelkHatchery::InfoWindowScale() {
    return Edition::IsDesktop() ? 1.35f : 1.0f;
}

void VelkHatchery::ScrollToSlot(engine::GameObject& slot) {
    if (Edition::IsDesktop() && slotScroll) {
        ItemScreenUi::ScrollToShow(*slotScroll, slot, -100);
    }
}

void VelkHatchery::ShowSidebar(bool shown) {
    if (Edition::IsDesktop() && sidebar) {
        sidebar->SetActive(shown);
    }
}

void VelkHatchery::KeysOnFirstPartySlot() {
    if (Edition::IsDesktop()) {
        PartySlotPressed(0, false);
    }
}

// On desktop the question needs both the flag and the action key. Moving the pick comes through
// here with the flag false, so stepping through the party does not ask about each unit.
void VelkHatchery::OpenDepositBox(bool acceptSteamInput) {
    if (!Edition::IsDesktop()) {
        depositBox->SetActive(true);
    } else if (acceptSteamInput && VelkSteam::PressedActionButton()) {
        depositBox->SetActive(true);
        PlaceOn(*depositBox, "Yes", "storage_deposit_box_yes");
    }
}

// A deposit inserts at the front, so the first slot a tap edition presses here is the unit just
// stored.
void VelkHatchery::SelectAfterDeposit() {
    if (Edition::IsDesktop() || hatcherySlots.empty()) {
        SelectDepositTile();
    } else {
        SlotPressed(*hatcherySlots.front());
    }
}

// Waits 0.35 seconds before placing the cursor. The callback copies the box reference and tests
// it, but keeps only the pointers of the two texts, so these must outlive the delay, as string
// literals do.
void VelkHatchery::PlaceKeyCursorLater(const char* id, const engine::Ref<engine::GameObject>& box, const char* child,
                                       const char* location) {
    if (!Edition::IsDesktop()) {
        return;
    }
    auto place = engine::Tweens::NewSequence();
    place->SetTarget(*this, &gameObject());
    // The id is what lets a switch, an answer or a close cancel the placement before it fires.
    place->SetId(id);
    place->InsertCallback(0.35f, [box, child, location] {
        if (box) {
            PlaceOn(*box, child, location);
        }
    });
}

// Does more than answer: on desktop a yes also clears the cursor, so it should be asked only when
// the sort will go ahead.
bool VelkHatchery::KeysAllowSort() const {
    if (!Edition::IsDesktop()) {
        return true;
    }
    if (Shown(infoBox) || Shown(releaseBox) || Shown(withdrawBox) || Shown(depositBox) || Shown(partyBox)) {
        return false;
    }
    VelkSteam::ClearCursor();
    return true;
}

void VelkHatchery::Update() {
    if (!Edition::IsDesktop()) {
        return;
    }
    // Sort keys count only when the template supplies all four buttons. A pressed one uses up the
    // frame even if Sort then refuses because a box is open.
    if (const int sort = steamSortButtons.size() == 4 ? SortPressed() : -1; sort >= 0) {
        (this->*kSorts[sort])();
        return;
    }
    const Step step = ReadStep();
    if (Shown(infoBox)) {
        if (step.action || step.cancel) {
            InfoBackButtonPressed();
        }
        // Returning for any input keeps the keys from reaching the layers beneath; the later
        // branches do the same.
        return;
    }
    const YesNoBox boxes[] = {
        {&withdrawBox, "storage_withdraw_box_yes", "storage_withdraw_box_no", kWithdrawCursorId, true,
         &VelkHatchery::WithdrawYes, &VelkHatchery::WithdrawNo},
        {&releaseBox, "storage_release_box_yes", "storage_release_box_no", kReleaseCursorId, false,
         &VelkHatchery::ReleaseYesPressed, &VelkHatchery::ReleaseNoPressed},
        {&depositBox, "storage_deposit_box_yes", "storage_release_box_no", nullptr, false, &VelkHatchery::DepositYes,
         &VelkHatchery::DepositNo},
    };
    // These come before the party picker because the picker stays open under the deposit box and
    // would otherwise take its keys.
    for (const YesNoBox& box : boxes) {
        if (Shown(*box.box)) {
            Answer(*this, box, step);
            return;
        }
    }
    if (Shown(partyBox)) {
        // The picker is treated as three slots to a row. From slot 1, down leads to 4; in a party
        // of 4, down from slot 2 asks for 5 and is clamped to 3.
        const int move = step.horizontal + 3 * step.vertical;
        if (move != 0) {
            // The inner maximum keeps the upper bound at 0 for an empty party, since std::clamp
            // needs a low bound no greater than the high one.
            PartySlotPressed(std::clamp(partySelectedSlotIndex + move, 0, std::max(PartyCount() - 1, 0)), false);
        } else if (step.action) {
            PartySlotPressed(partySelectedSlotIndex, true);
        } else if (step.cancel) {
            BackButtonPressed();
        }
        return;
    }
    if (const int side = SideIndex(); side >= 0) {
        if (step.vertical != 0) {
            PlaceOnSide(*this, std::clamp(side + step.vertical, 0, kSideCount - 1));
        } else if (step.action && side == 0 && PartyCount() >= kFullParty) {
            // The cursor stays on the withdraw button here, as neither the clearing nor the
            // operation below is reached.
            MenuSounds::Play("OLD-ERROR", 0);
        } else if (step.action) {
            // Cleared first, or SideIndex would still find the cursor in the column and keep the
            // keys from the grid after the box has closed.
            VelkSteam::ClearCursor();
            (this->*kSideButtons[side].operation)();
        } else if (step.cancel) {
            VelkSteam::ClearCursor();
            // Pressing the selected slot again hands the keys back to the grid with its cursor in
            // place.
            if (StoredSelected() && hatcherySlots[static_cast<std::size_t>(selectedSlotIndex)]) {
                SlotPressed(*hatcherySlots[static_cast<std::size_t>(selectedSlotIndex)]);
            }
        }
        return;
    }
    const int move = step.horizontal + kRowWidth * step.vertical;
    if (move != 0) {
        const int last = static_cast<int>(hatcherySlots.size()) - 1;
        // The lower bound is -1 because the deposit tile sits before the first unit. Up from 2
        // gives -2 and lands on the tile; down from the tile gives 3, or 2 when only three units
        // are stored. With an empty grid the result is -1 for any step.
        const int next = std::max(std::min(selectedSlotIndex + move, last), -1);
        if (next < 0) {
            SelectDepositTile();
        } else if (hatcherySlots[static_cast<std::size_t>(next)]) {
            SlotPressed(*hatcherySlots[static_cast<std::size_t>(next)]);
        }
    } else if (step.action && selectedSlotIndex < 0) {
        DepositPressed();
    } else if (step.action && StoredSelected()) {
        // Moves the cursor to the withdraw button, after which the side column's branch above
        // takes the keys.
        PlaceOnSide(*this, 0);
    } else if (step.cancel) {
        BackButtonPressed();
    }
}
