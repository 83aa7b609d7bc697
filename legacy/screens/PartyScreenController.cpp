/*
 * Runs the party screen as a small state machine over status, in which each handler first checks
 * the status and ignores presses that don't belong to it. Idle is the hub: choosing a swap
 * partner, showing info and considering a release each start there and return there. The handlers
 * edit the live save's unit list directly, and Reload then brings the slots back in line with it.
 * A swap spans several frames, with SlotPressed exchanging the units and Update driving Glide
 * until the slots arrive.
 */
#include "legacy/screens/PartyScreenController.h"

#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "legacy/state/Core.h"

#include <cmath>
#include <utility>

namespace {

std::string Line(int line, const std::vector<std::string>& parameters = {}) {
    return Core::getLine("PARTY", line, parameters);
}

// Null when no save is live. The handlers therefore pass the result through MenuPartySlots::Size
// and reach for units only behind that size check.
Party* LiveParty() {
    return VelkSaveData::current ? &VelkSaveData::current->playerParty : nullptr;
}

engine::GameObject* ObjectOf(const engine::Ref<engine::WidgetButton>& button) {
    return button ? &button->gameObject() : nullptr;
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A share of 0 gives `from` and 1 gives `to`; from 0 to 100 with 0.12 gives 12, and a second step
// from there gives 22.56.
engine::Vector3 Toward(engine::Vector3 from, engine::Vector3 to, float share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share, from.z + (to.z - from.z) * share};
}

} // namespace

void PartyScreenController::Start() {
    status = Status::Idle;
    SetLines(0);
    SetText(swapLabel, Line(1));
    SetText(infoLabel, Line(2));
    SetText(releaseLabel, Line(3));
    Reload();
    const auto wire = [this](const engine::Ref<engine::WidgetButton>& button, void (PartyScreenController::*press)()) {
        if (button) {
            button->onClick().AddListener(*this, press);
        }
    };
    wire(swapButton, &PartyScreenController::SwapPressed);
    wire(infoButton, &PartyScreenController::InfoPressed);
    wire(releaseButton, &PartyScreenController::ReleasePressed);
    wire(backButton, &PartyScreenController::BackPressed);
    // Needs the slots loaded by Reload above. Marking the first slot agrees with
    // selectedSlotIndex, which starts at 0.
    partySlots.UnselectAllSlots(LiveParty());
    partySlots.SelectFirstSlot(LiveParty());
}

// Has to run after each change to the order or number of units, because the slots show what was
// last loaded, not the list itself.
void PartyScreenController::Reload() {
    const Party* party = LiveParty();
    partySlots.Load(party);
    partySlots.Wire(MenuPartySlots::Size(party), *this, &PartyScreenController::SlotPressed);
}

void PartyScreenController::SetLines(int line) {
    SetText(whatToDoLabel, Line(line));
    SetText(bottomLabel, Line(line));
}

// In Idle a press moves the selection; while a swap target is being chosen it names the partner;
// in the other states it does nothing.
void PartyScreenController::SlotPressed(engine::GameObject* slot) {
    Party* party = LiveParty();
    const int a = partySlots.IndexOf(slot);
    if (a < 0 || !slot) {
        return;
    }
    if (status == Status::Idle) {
        selectedSlotIndex = a;
        partySlots.UnselectAllSlots(party);
        partySlots.SelectSlot(*slot);
        return;
    }
    const int size = MenuPartySlots::Size(party);
    // The partner must be a different slot that holds a unit: with three units, slots 3 to 5 are
    // refused. These bounds also protect the indexing of units below.
    if (status != Status::ChoosingSwapTarget || a == selectedSlotIndex || selectedSlotIndex < 0 ||
        selectedSlotIndex >= size || a >= size) {
        return;
    }
    targetSlotIndex = a;
    swapFirstSlot = engine::Ref<engine::GameObject>(partySlots.Slot(selectedSlotIndex));
    swapSecondSlot = engine::Ref<engine::GameObject>(slot);
    // Both resting places are recorded before anything moves, since Glide uses them as targets and
    // later to put the slots back.
    swapFirstOriginalPosition = swapFirstSlot ? swapFirstSlot->transform().localPosition() : engine::Vector3{};
    swapSecondOriginalPosition = slot->transform().localPosition();
    // The list changes now, while the slots still show the old units; the Reload at the end of the
    // glide catches up.
    std::swap(party->units[static_cast<std::size_t>(selectedSlotIndex)], party->units[static_cast<std::size_t>(a)]);
    status = Status::SwappingSlots;
    DisablePartySlots();
}

void PartyScreenController::SwapPressed() {
    if (status != Status::Idle || MenuPartySlots::Size(LiveParty()) <= 1) {
        return;
    }
    status = Status::ChoosingSwapTarget;
    // The back button stays on, because BackPressed is the way out of choosing a target.
    DisableSideMenu();
    SetLines(4);
}

void PartyScreenController::Update() {
    if (status == Status::SwappingSlots) {
        Glide();
    }
}

// Moves each slot a fixed share of its remaining way per Update, so it slows down as it nears the
// other's place. Slots 200 apart have about 2.9 left after 33 steps, which is within kArrive and
// ends the glide.
void PartyScreenController::Glide() {
    engine::GameObject* first = swapFirstSlot.get();
    engine::GameObject* second = swapSecondSlot.get();
    // If a slot object is gone, the glide is dropped and the screen made usable again; the units
    // stay exchanged.
    if (!first || !second) {
        status = Status::Idle;
        EnablePartyScreen();
        return;
    }
    first->transform().SetLocalPosition(Toward(first->transform().localPosition(), swapSecondOriginalPosition, kGlide));
    second->transform().SetLocalPosition(
        Toward(second->transform().localPosition(), swapFirstOriginalPosition, kGlide));
    const bool firstThere = Distance(first->transform().localPosition(), swapSecondOriginalPosition) <= kArrive;
    const bool secondThere = Distance(second->transform().localPosition(), swapFirstOriginalPosition) <= kArrive;
    if (!firstThere || !secondThere) {
        return;
    }
    // Must be Idle before SlotPressed is called below, which selects a slot only in that state.
    status = Status::Idle;
    EnableSideMenu();
    EnablePartySlots();
    // The slot objects return to their own places and Reload fills them with the exchanged units,
    // so the picture stays the same. After swapping 0 and 2, slot 0 is back on top showing the
    // unit that glided there.
    first->transform().SetLocalPosition(swapFirstOriginalPosition);
    second->transform().SetLocalPosition(swapSecondOriginalPosition);
    Reload();
    partySlots.UnselectAllSlots(LiveParty());
    // The selection follows the unit that was chosen first, which now sits at the target index.
    SlotPressed(partySlots.Slot(targetSlotIndex));
    SetLines(0);
}

void PartyScreenController::InfoPressed() {
    const Party* party = LiveParty();
    if (status != Status::Idle || selectedSlotIndex < 0 || selectedSlotIndex >= MenuPartySlots::Size(party)) {
        return;
    }
    const Unit* unit = party->units[static_cast<std::size_t>(selectedSlotIndex)].get();
    // Checked before the screen is disabled, as without a panel there would be no back button to
    // enable it again.
    if (!unit || !infoBox) {
        return;
    }
    DisablePartyScreen();
    status = Status::ShowingInfo;
    infoBox->gameObject().SetActive(true);
    infoBox->LoadInfo(*unit, *this, &PartyScreenController::InfoBackButtonPressed);
}

void PartyScreenController::InfoBackButtonPressed() {
    if (infoBox) {
        infoBox->Close();
    }
    status = Status::Idle;
    EnablePartyScreen();
}

void PartyScreenController::ReleasePressed() {
    const Party* party = LiveParty();
    // The last remaining unit can't be released, so the party never becomes empty here.
    if (status != Status::Idle || MenuPartySlots::Size(party) <= 1 || selectedSlotIndex < 0 ||
        selectedSlotIndex >= MenuPartySlots::Size(party)) {
        return;
    }
    DisablePartyScreen();
    status = Status::ConsideringRelease;
    if (releaseBoxContainer) {
        releaseBoxContainer->SetActive(true);
    }
    const Unit* unit = party->units[static_cast<std::size_t>(selectedSlotIndex)].get();
    SetText(releaseBoxLabel, Line(5, {unit ? engine::Utf8::ToUpper(unit->name) : std::string()}));
    SetText(releaseBoxYesLabel, Line(6));
    SetText(releaseBoxNoLabel, Line(7));
}

// Erasing closes the gap: releasing index 1 of three units moves the old unit 2 to index 1. The
// old index would then name another unit, so the selection goes back to the first slot.
void PartyScreenController::ReleaseYesPressed() {
    if (status != Status::ConsideringRelease) {
        return;
    }
    Party* party = LiveParty();
    const int size = MenuPartySlots::Size(party);
    if (size > 1 && selectedSlotIndex >= 0 && selectedSlotIndex < size) {
        party->units.erase(party->units.begin() + selectedSlotIndex);
        Reload();
        partySlots.UnselectAllSlots(party);
        selectedSlotIndex = 0;
        if (engine::GameObject* first = partySlots.Slot(0)) {
            partySlots.SelectSlot(*first);
        }
    }
    // Shares the closing steps with the no button, which requires status to be ConsideringRelease
    // still; don't reset it earlier.
    ReleaseNoPressed();
}

void PartyScreenController::ReleaseNoPressed() {
    if (status != Status::ConsideringRelease) {
        return;
    }
    status = Status::Idle;
    if (releaseBoxContainer) {
        releaseBoxContainer->SetActive(false);
    }
    EnablePartyScreen();
}

// The first press during a swap choice only cancels the choice; leaving takes another press from
// Idle. While a glide, the info panel or the release box is active, it does nothing.
void PartyScreenController::BackPressed() {
    if (status == Status::ChoosingSwapTarget) {
        status = Status::Idle;
        EnableSideMenu();
        SetLines(0);
        return;
    }
    if (status == Status::Idle && closeDelegate) {
        Core::ClearAllMonsterSprites();
        // Kept last, since the delegate may destroy this screen.
        RunCloseDelegate();
    }
}

void PartyScreenController::SetSideMenu(bool on) {
    SetButtonOn(ObjectOf(swapButton), on);
    SetButtonOn(ObjectOf(infoButton), on);
    SetButtonOn(ObjectOf(releaseButton), on);
}

void PartyScreenController::DisableSideMenu() {
    SetSideMenu(false);
}

void PartyScreenController::EnableSideMenu() {
    SetSideMenu(true);
}

void PartyScreenController::DisablePartySlots() {
    partySlots.SetTouch(false);
}

// Enables by the current party, so after a release the emptied slot doesn't become touchable
// again.
void PartyScreenController::EnablePartySlots() {
    partySlots.EnableFilledOnly(LiveParty());
}

// Unlike the swap choice, this also turns off the back button, leaving the open box or panel as
// the only way on.
void PartyScreenController::DisablePartyScreen() {
    DisablePartySlots();
    DisableSideMenu();
    SetTouch(ObjectOf(backButton), false);
}

void PartyScreenController::EnablePartyScreen() {
    EnablePartySlots();
    EnableSideMenu();
    SetTouch(ObjectOf(backButton), true);
}
