/*
 * Moves units between the legacy party and the hatchery's store, and releases or inspects stored
 * ones. The grid's selected index is also the index into Hatchery::units, so each change to the
 * store is matched by the same change to the grid. Each action opens a box, its yes handler checks
 * the state again and does the work, and a shared notice box reports the result. Opening most
 * boxes locks the grid and back button, and closing the last one must unlock them.
 */
#include "legacy/screens/HatcheryScreenController.h"

#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "legacy/state/Core.h"
#include "legacy/state/Hatchery.h"

// Raised to have the open screen rebuilt from its template; Update acts on it once.
bool HatcheryScreenController::hatcheryChanged = false;
// Static, so it can still be read after the screen has been popped.
engine::Ref<engine::Component> HatcheryScreenController::interiorWaitingForHatchery;

namespace {

std::string Line(int line, const std::vector<std::string>& parameters = {}) {
    return Core::getLine("HATCHERY", line, parameters);
}

// A unit's name as the lines show it.
std::string Named(const Unit& unit) {
    // The bracketed text is colour markup: yellow from the code up to "[-]".
    return "[FFFF00]" + unit.name + "[-]";
}

int PartySize() {
    return static_cast<int>(Core::playerParty.units.size());
}

// Gives null for an index out of range, so an empty selection of -1 needs no separate test.
Unit* Stored(int index) {
    return index >= 0 && index < Hatchery::Count() ? Hatchery::units[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace

bool HatcheryScreenController::Shown(const engine::Ref<engine::GameObject>& box) {
    return box && box->activeSelf();
}

void HatcheryScreenController::Show(const engine::Ref<engine::GameObject>& box, bool shown) {
    if (box) {
        box->SetActive(shown);
    }
}

void HatcheryScreenController::Start() {
    // A change raised before this screen was built is already in the list read below, so the flag
    // is dropped to avoid a needless rebuild.
    hatcheryChanged = false;
    SetText(capturedLabel, Core::getLine("DATABASE", 0));
    SetText(discoveredLabel, Core::getLine("DATABASE", 1));
    SetText(capturedAmountLabel, std::to_string(Core::capturedVelkling.size()));
    SetText(discoveredAmountLabel, std::to_string(Core::seenVelkling.size()));
    SetText(bottomBarLabel, Core::getLine("DATABASE", 2));
    for (const auto& unit : Hatchery::units) {
        if (unit) {
            AddUnitSlot(*unit);
        }
    }
    // Selects the first unit at once, so withdraw, release and info have a target when the store
    // is not empty.
    if (engine::GameObject* first = grid.Slot(0)) {
        SlotPressed(first);
    }
    partyDepositSelectedIndex = -1;
    // Replaces the database line put in the same label above.
    SetText(bottomBarLabel, Line(0));
}

void HatcheryScreenController::AddUnitSlot(const Unit& unit) {
    engine::GameObject* slot = grid.AddSlot(kSlotTemplate);
    if (!slot) {
        return;
    }
    if (engine::GameObject* picture = MenuGrid::Picture(*slot)) {
        MenuGrid::ShowSpecies(*picture, unit.name);
    }
    if (engine::Transform* level = slot->transform().Find("LVLLabel")) {
        if (auto* label = level->gameObject().GetComponent<engine::WidgetLabel>()) {
            label->SetText(std::to_string(unit.level));
        }
    }
    if (auto* button = slot->GetComponent<engine::WidgetButton>()) {
        button->onClick().AddListener(*this, &HatcheryScreenController::SlotPressed, slot);
    }
}

void HatcheryScreenController::Update() {
    if (!hatcheryChanged) {
        return;
    }
    hatcheryChanged = false;
    // The parent is read before the pop, which takes this screen down; after it only static data
    // and this local are used.
    engine::Transform* parent = transform().parent();
    Core::PopContainer();
    Core::PushContainer(engine::Templates::Instantiate(kTemplate, parent));
}

void HatcheryScreenController::SlotPressed(engine::GameObject* slot) {
    if (slot) {
        grid.Press(*slot);
    }
}

void HatcheryScreenController::EnableHatchery() {
    for (const auto& slot : grid.slots) {
        SetTouch(slot.get(), true);
    }
    SetTouch(backButton.get(), true);
}

void HatcheryScreenController::DisableHatchery() {
    for (const auto& slot : grid.slots) {
        SetTouch(slot.get(), false);
    }
    SetTouch(backButton.get(), false);
}

// One box serves every notice. Its OK button calls EnableHatchery, so a caller may leave the grid
// locked when it shows one.
void HatcheryScreenController::ShowNotice(const std::string& text) {
    Show(sendToPartyConfirmationContainer, true);
    SetText(sendToPartyConfirmationLabel, text);
}

void HatcheryScreenController::DepositPressed() {
    // The party must keep at least one unit: with 1 left only the notice appears, with 2 the
    // choice opens.
    if (PartySize() <= 1) {
        ShowNotice(Line(5));
        DisableHatchery();
        return;
    }
    Show(partyDepositContainer, true);
    partyDepositSlots.Load(&Core::playerParty);
    partyDepositSlots.Wire(PartySize(), *this, &HatcheryScreenController::PartySlotPressed);
    grid.UnselectAllSlots();
    partyDepositSlots.UnselectAllSlots(&Core::playerParty);
    partyDepositSlots.SelectFirstSlot(&Core::playerParty);
}

// Marks the pressed slot even when it holds no unit, but asks the question only for a real one.
void HatcheryScreenController::PartySlotPressed(engine::GameObject* slot) {
    const int index = partyDepositSlots.IndexOf(slot);
    if (index < 0) {
        return;
    }
    partyDepositSlots.UnselectAllSlots(&Core::playerParty);
    partyDepositSlots.SelectSlot(*slot);
    if (index >= PartySize() || !Core::playerParty.units[static_cast<std::size_t>(index)]) {
        return;
    }
    partyDepositSelectedIndex = index;
    Show(depositAskContainer, true);
    SetText(depositAskLabel, Line(1, {Named(*Core::playerParty.units[static_cast<std::size_t>(index)])}));
    SetText(depositAskYesLabel, Line(2));
    SetText(depositAskNoLabel, Line(3));
}

void HatcheryScreenController::PartyDepositYesPressed() {
    if (partyDepositSelectedIndex < 0 || partyDepositSelectedIndex >= PartySize()) {
        return;
    }
    // This copy of the pointer keeps the unit alive through the move and for the slot and notice
    // below.
    const std::shared_ptr<Unit> unit = Core::playerParty.units[static_cast<std::size_t>(partyDepositSelectedIndex)];
    if (!unit) {
        return;
    }
    Hatchery::AddUnit(unit);
    Core::playerParty.units.erase(Core::playerParty.units.begin() + partyDepositSelectedIndex);
    // Cleared so that a second yes returns at the range check and does not deposit another unit.
    partyDepositSelectedIndex = -1;
    AddUnitSlot(*unit);
    Show(depositAskContainer, false);
    Show(partyDepositContainer, false);
    if (grid.selectedIndex >= 0) {
        grid.Reselect();
    }
    // The store was empty before, so nothing valid was selected; the new unit at index 0 becomes
    // the selection.
    if (Hatchery::Count() == 1) {
        grid.selectedIndex = 0;
        grid.UnselectAllSlots();
        grid.Reselect();
    }
    ShowNotice(Line(4, {Named(*unit)}));
}

void HatcheryScreenController::PartyDepositNoPressed() {
    Show(depositAskContainer, false);
}

// Closes the question too, as it may be open on top of the party list.
void HatcheryScreenController::PartyDepositCancelPressed() {
    Show(partyDepositContainer, false);
    Show(depositAskContainer, false);
    grid.Reselect();
    EnableHatchery();
}

void HatcheryScreenController::WithdrawPressed() {
    if (grid.slots.empty()) {
        return;
    }
    // A full party gets the notice before any unit is looked at, so the question is not even
    // asked.
    if (PartySize() >= kPartyLimit) {
        ShowNotice(Line(8));
        return;
    }
    const Unit* unit = Stored(grid.selectedIndex);
    if (!unit) {
        return;
    }
    DisableHatchery();
    Show(sendToPartyContainer, true);
    SetText(sendToPartyLabel, Line(6, {Named(*unit)}));
    SetText(sendToPartyYesLabel, Line(2));
    SetText(sendToPartyNoLabel, Line(3));
}

void HatcheryScreenController::SendToPartyYesPressed() {
    if (grid.slots.empty() || grid.selectedIndex < 0) {
        return;
    }
    // Checked again at the moment of the move, so the party cannot pass its limit whatever
    // happened while the box was open.
    if (PartySize() >= kPartyLimit) {
        Show(sendToPartyContainer, false);
        ShowNotice(Line(8));
        return;
    }
    // Shares ownership, so removing the unit from the store does not destroy it before its name is
    // shown.
    const std::shared_ptr<Unit> unit =
        Stored(grid.selectedIndex) ? Hatchery::units[static_cast<std::size_t>(grid.selectedIndex)] : nullptr;
    if (!unit) {
        return;
    }
    Core::playerParty.units.push_back(unit);
    // Both lists lose the same place; dropping only one would make later presses act on the wrong
    // unit.
    Hatchery::RemoveUnit(grid.selectedIndex);
    grid.RemoveSlot(grid.selectedIndex);
    Show(sendToPartyContainer, false);
    ShowNotice(Line(7, {Named(*unit)}));
}

void HatcheryScreenController::SendToPartyNoPressed() {
    if (Shown(sendToPartyContainer)) {
        Show(sendToPartyContainer, false);
        EnableHatchery();
    }
}

void HatcheryScreenController::ReleasePressed() {
    const Unit* unit = grid.slots.empty() ? nullptr : Stored(grid.selectedIndex);
    if (!unit) {
        return;
    }
    // Copied now, because the unit may be gone by the time the notice names it.
    nameOfMonsterToRelease = engine::Utf8::ToUpper(unit->name);
    DisableHatchery();
    Show(releaseBoxContainer, true);
    SetText(releaseBoxLabel, Line(9, {"[FFFF00]" + nameOfMonsterToRelease + "[-]"}) + "\n[FF0000]" + Line(11) + "[-]");
    SetText(releaseBoxYesLabel, Line(2));
    SetText(releaseBoxNoLabel, Line(3));
}

void HatcheryScreenController::ReleaseYesPressed() {
    // The box must be showing, so a repeated yes cannot release the unit that moved into the freed
    // place.
    if (!Shown(releaseBoxContainer)) {
        return;
    }
    if (Hatchery::Count() > 0 && !grid.slots.empty() && Stored(grid.selectedIndex)) {
        Hatchery::RemoveUnit(grid.selectedIndex);
        grid.RemoveSlot(grid.selectedIndex);
    }
    Show(releaseBoxContainer, false);
    ShowNotice(Line(10, {"[FFFF00]" + nameOfMonsterToRelease + "[-]"}));
}

void HatcheryScreenController::ReleaseNoPressed() {
    if (Shown(releaseBoxContainer)) {
        Show(releaseBoxContainer, false);
        EnableHatchery();
    }
}

// The usual way back to the grid after a notice; it acts only while the box is open.
void HatcheryScreenController::SendToPartyConfirmationOKPressed() {
    if (Shown(sendToPartyConfirmationContainer)) {
        Show(sendToPartyConfirmationContainer, false);
        EnableHatchery();
    }
}

void HatcheryScreenController::InfoPressed() {
    const Unit* unit = Stored(grid.selectedIndex);
    if (!unit || !infoRoot) {
        return;
    }
    DisableHatchery();
    infoRoot->gameObject().SetActive(true);
    infoRoot->LoadInfo(*unit, *this, &HatcheryScreenController::InfoBackButtonPressed);
}

void HatcheryScreenController::InfoBackButtonPressed() {
    if (infoRoot) {
        infoRoot->Close();
    }
    EnableHatchery();
}

// The flag lets only one press through, so the container is not popped twice.
void HatcheryScreenController::ExitButtonPressed() {
    if (closing) {
        return;
    }
    if (closeDelegate) {
        Core::ClearAllMonsterSprites();
        RunCloseDelegate();
    }
    closing = true;
    engine::Resources::ReleaseUnused();
    // The pop comes before the waiter is told, so the interior resumes with the hatchery already
    // off the container stack. With nobody waiting, or a component that is no HatcheryWaiter, the
    // cast gives null and nothing is called.
    Core::PopContainer();
    if (auto* waiter = dynamic_cast<HatcheryWaiter*>(interiorWaitingForHatchery.get())) {
        waiter->returnedFromHatchery();
    }
}
