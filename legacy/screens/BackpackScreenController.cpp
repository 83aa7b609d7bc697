/*
 * Lists the owned items and uses them one at a time on a unit of the party. A press on an item
 * opens the party slots, a press on a party slot leads to a yes/no box or a timed message, and a
 * yes consumes the item, applies it and starts the run-up that Update steps each frame. itemSlots
 * and displayedItems run in parallel, so an index means the same item in both and they must shrink
 * together. Each step switches off the touch of whatever it must not accept, and a later step has
 * to switch it on again.
 */
#include "legacy/screens/BackpackScreenController.h"

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetScrollPanel.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/HandCursor.h"

#include <algorithm>

namespace {

// The list has to stand more than this above its rest before the up arrow shows, so a small drag
// does not light it.
constexpr float kUpHintY = 25.0f;
// Offset from the slot the hand is parented to, not from the screen.
constexpr engine::Vector3 kItemHandAt{-240.0f, 0.0f, 0.0f};

std::string Line(int line) {
    return Core::getLine("BACKPACK", line);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Points into the live save and is null without one, so it is looked up at each use and not
// stored.
Party* LiveParty() {
    return VelkSaveData::current ? &VelkSaveData::current->playerParty : nullptr;
}

// Finds the label by the child's name, so renaming a child in a slot template silently stops its
// text from updating. Gives null when the child or its label is missing, and callers test for
// that.
engine::WidgetLabel* SlotLabel(engine::GameObject& slot, const char* name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? child->gameObject().GetComponent<engine::WidgetLabel>() : nullptr;
}

std::string Amount(const InventoryEntry& entry) {
    return "x " + std::to_string(entry.amount());
}

} // namespace

void BackpackScreenController::Start() {
    // Entries with an amount of 0 or less get no slot. The list keeps the addresses of the
    // inventory's own entries, so consuming through it changes the real stock, and those entries
    // must stay in place while the screen is up.
    for (InventoryEntry& entry : Inventory::items()) {
        if (entry.amount() >= 1) {
            displayedItems.push_back(&entry);
        }
    }
    engine::Transform* grid = scrollGrid ? &scrollGrid->transform() : nullptr;
    for (InventoryEntry* entry : displayedItems) {
        engine::GameObject* slot = engine::Templates::Instantiate(kSlotTemplate, grid);
        if (!slot) {
            // Slots made so far still match the front of displayedItems, so indices stay right
            // when the template cannot be made.
            break;
        }
        if (auto* button = slot->GetComponent<engine::WidgetButton>()) {
            // The slot travels with the listener, which lets one handler serve the whole column.
            button->onClick().AddListener(*this, &BackpackScreenController::BackpackSlotClicked, slot);
        }
        if (engine::Transform* icon = slot->transform().Find("Icon")) {
            if (auto* widget = icon->gameObject().GetComponent<engine::WidgetSprite>()) {
                widget->SetSprite(entry->iconSprite());
            }
        }
        if (auto* name = SlotLabel(*slot, "Name")) {
            name->SetText(entry->name());
        }
        if (auto* description = SlotLabel(*slot, "Description")) {
            description->SetText(entry->description());
        }
        if (auto* amount = SlotLabel(*slot, "Amount")) {
            amount->SetText(Amount(*entry));
        }
        itemSlots.emplace_back(slot);
    }
    if (auto* layout = scrollGrid ? scrollGrid->GetComponent<engine::WidgetGrid>() : nullptr) {
        layout->Reposition();
    }
    // Taken before the player can scroll; ListY measures against it.
    restingY_ = scrollGrid ? scrollGrid->transform().localPosition().y : 0.0f;

    const Party* party = LiveParty();
    partySlots.Load(party);
    partySlots.Wire(MenuPartySlots::Size(party), *this, &BackpackScreenController::TeamSlotClicked);
    // Relies on Size giving 0 for a null party, since the body dereferences it.
    for (int i = 0; i < MenuPartySlots::Size(party); ++i) {
        const Unit* unit = party->units[static_cast<std::size_t>(i)].get();
        // The shown values start equal to the real ones, so nothing runs up on opening. They are
        // floats because one step can be a fraction of a point, and an empty place stores 0 to
        // keep the indices in line with the party.
        hpValues.push_back(unit ? static_cast<float>(unit->hp) : 0.0f);
        mpValues.push_back(unit ? static_cast<float>(unit->mp) : 0.0f);
    }
    if (exitButton) {
        exitButton->onClick().AddListener(*this, &BackpackScreenController::ExitButtonPressed);
    }
    // The party takes no presses until an item has been chosen.
    partySlots.SetTouch(false);
    SetText(bottomLabel, Line(0));
}

float BackpackScreenController::ListY() const {
    return scrollGrid ? scrollGrid->transform().localPosition().y - restingY_ : 0.0f;
}

// Finds the slot's index in itemSlots and takes the entry at the same index of displayedItems. A
// slot no longer in the list, such as one whose item ran out, is ignored.
void BackpackScreenController::BackpackSlotClicked(engine::GameObject* slot) {
    const auto found = std::find(itemSlots.begin(), itemSlots.end(), slot);
    if (!slot || found == itemSlots.end()) {
        return;
    }
    selectedInventoryEntry = displayedItems[static_cast<std::size_t>(found - itemSlots.begin())];
    selectedItemSlot = engine::Ref<engine::GameObject>(slot);
    // Clearing comes before selecting, because it hides the hand and selector and puts the normal
    // sprite on every slot, the new one included.
    UnselectAllItemSlots();
    SelectItemSlot(*slot);
    partySlots.SelectFirstSlot(LiveParty());
    partySlots.SetTouch(true);
    // The list is locked while a unit is picked, but the exit button stays on and then serves as
    // the way back to the list.
    DisableItemSelector();
    SetText(bottomLabel, Line(1));
    pickingPartyMember = true;
}

void BackpackScreenController::TeamSlotClicked(engine::GameObject* slot) {
    const Party* party = LiveParty();
    const int index = partySlots.IndexOf(slot);
    if (index < 0 || index >= MenuPartySlots::Size(party) || !selectedInventoryEntry) {
        return;
    }
    // A shared pointer, so the unit stays alive while the yes/no box is open.
    selectedUnit = party->units[static_cast<std::size_t>(index)];
    partySlots.UnselectAllSlots(party);
    partySlots.SelectSlot(*slot);
    // The question is asked only when the unit can use the item. Otherwise a message shows for 2 s
    // or until a click, and nothing is consumed.
    if (selectedUnit && Core::doesUnitNeedItem(*selectedUnit, *selectedInventoryEntry)) {
        SetShown(useDialogBox, true);
        partySlots.SetTouch(false);
        SetText(bottomLabel, Line(2));
        SetText(useDialogLabel, Line(2));
        SetText(useDialogYesLabel, Line(3));
        SetText(useDialogNoLabel, Line(4));
        // From here the yes/no box decides, so the exit button is switched off and no longer has a
        // pick to cancel.
        pickingPartyMember = false;
        SetExitTouch(false);
        return;
    }
    SetShown(messageBox, true);
    SetText(messageBoxLabel, Line(5));
    SetText(bottomLabel, Line(5));
    DisableItemSelector();
    partySlots.SetTouch(false);
    SetExitTouch(false);
    messageBoxTimer = kMessageSeconds;
}

// Works only while the box is showing; since the box is hidden below, a repeated press cannot
// consume a second item.
void BackpackScreenController::UseDialogYesPressed() {
    if (!selectedInventoryEntry || !selectedUnit || !useDialogBox || !useDialogBox->activeSelf()) {
        return;
    }
    selectedInventoryEntry->consume(1);
    Core::applyItemOnUnit(*selectedUnit, *selectedInventoryEntry);
    // The unit already has its new hp and mp; only the shown values lag behind, and Update moves
    // them. The list and exit button stay off until that run-up and the wait after it are over.
    synchronizingPartySlots = true;
    UnselectAllItemSlots();
    partySlots.UnselectAllSlots(LiveParty());
    DisableItemSelector();
    partySlots.SetTouch(false);
    SetExitTouch(false);
    pickingPartyMember = false;
    SetText(bottomLabel, Line(0));
    SetShown(useDialogBox, false);
    engine::GameObject* slot = selectedItemSlot.get();
    if (selectedInventoryEntry->amount() <= 0) {
        engine::Transform* grid = scrollGrid ? &scrollGrid->transform() : nullptr;
        // SelectItemSlot made the hand and the selector children of this slot. They go back to the
        // grid first, or they would be destroyed along with it.
        if (scrollHandCursor) {
            scrollHandCursor->transform().SetParent(grid, false);
        }
        if (scrollSelector) {
            scrollSelector->transform().SetParent(grid, false);
        }
        const auto found = std::find(itemSlots.begin(), itemSlots.end(), slot);
        if (found != itemSlots.end()) {
            // The index is worked out from found before itemSlots is changed, as erasing there
            // invalidates the iterator. With slot 2 of 5 used up, both lists lose index 2 and the
            // old 3 and 4 become 2 and 3.
            displayedItems.erase(displayedItems.begin() + (found - itemSlots.begin()));
            itemSlots.erase(found);
        }
        if (slot) {
            // Taken out of the grid first, so that the Reposition below closes the gap.
            slot->transform().SetParent(nullptr);
            engine::GameObject::Destroy(slot);
        }
        if (auto* layout = scrollGrid ? scrollGrid->GetComponent<engine::WidgetGrid>() : nullptr) {
            layout->Reposition();
        }
        // With no entry selected, a press on a party slot or on yes returns at once until another
        // item is chosen.
        selectedInventoryEntry = nullptr;
        selectedItemSlot = nullptr;
    } else if (auto* amount = slot ? SlotLabel(*slot, "Amount") : nullptr) {
        amount->SetText(Amount(*selectedInventoryEntry));
    }
}

// Goes back to choosing an item with nothing consumed; unlike a yes, it gives the list and exit
// button back at once.
void BackpackScreenController::UseDialogNoPressed() {
    SetShown(useDialogBox, false);
    UnselectAllItemSlots();
    partySlots.UnselectAllSlots(LiveParty());
    EnableItemSelector();
    partySlots.SetTouch(false);
    SetText(bottomLabel, Line(0));
    pickingPartyMember = false;
    SetExitTouch(true);
}

// Works on two levels: during the choice of a unit it only cancels that choice, otherwise it
// closes the screen.
void BackpackScreenController::ExitButtonPressed() {
    if (pickingPartyMember) {
        pickingPartyMember = false;
        EnableItemSelector();
        partySlots.SetTouch(false);
        UnselectAllItemSlots();
        partySlots.UnselectAllSlots(LiveParty());
        SetText(bottomLabel, Line(0));
        return;
    }
    RunCloseDelegate();
}

void BackpackScreenController::Update() {
    const float y = ListY();
    if (upArrow) {
        upArrow->gameObject().SetActive(y > kUpHintY);
    }
    if (downArrow) {
        // Shows until the list has risen by the height of all its rows: with 10 items, while y is
        // below 550. An empty list at rest gives 0 < 0, so the arrow is hidden.
        downArrow->gameObject().SetActive(y < static_cast<float>(itemSlots.size()) * kRowHeight);
    }
    if (messageBox && messageBox->activeSelf() && messageBoxTimer > 0.0f) {
        messageBoxTimer -= engine::Time::deltaTime();
        // A click ends the message early; either way the item list and exit button come back here.
        if (engine::Input::GetMouseButtonDown(0) || messageBoxTimer <= 0.0f) {
            messageBoxTimer = 0.0f;
            messageBox->SetActive(false);
            UnselectAllItemSlots();
            partySlots.UnselectAllSlots(LiveParty());
            EnableItemSelector();
            partySlots.SetTouch(false);
            SetExitTouch(true);
        }
    }
    // The first frame in which no value moves ends the run-up and starts the 1 s wait. For a unit
    // with 180 max hp healed by 60, the step is 2, so 30 frames move and the 31st returns false.
    if (synchronizingPartySlots && !synchronizeHpMpValues()) {
        synchronizingPartySlots = false;
        afterSynchronizeTimer = kAfterRunUpSeconds;
    }
    if (afterSynchronizeTimer > 0.0f) {
        afterSynchronizeTimer -= engine::Time::deltaTime();
        if (afterSynchronizeTimer <= 0.0f) {
            afterSynchronizeTimer = 0.0f;
            EnableItemSelector();
            SetExitTouch(true);
        }
    }
}

// Moves the shown values upward only; a real value below the shown one is left alone. The step
// depends on the unit's maximum, so bars fill at the same pace whatever the size of the pool.
bool BackpackScreenController::synchronizeHpMpValues() {
    const Party* party = LiveParty();
    bool moved = false;
    // hpValues was filled in Start, so a party that has grown since is read only as far as values
    // exist.
    const int size = std::min<int>(MenuPartySlots::Size(party), static_cast<int>(hpValues.size()));
    for (int i = 0; i < size; ++i) {
        const Unit* unit = party->units[static_cast<std::size_t>(i)].get();
        engine::GameObject* slot = partySlots.Slot(i);
        if (!unit || !slot) {
            continue;
        }
        float a = hpValues[static_cast<std::size_t>(i)];
        float b = mpValues[static_cast<std::size_t>(i)];
        bool changed = false;
        if (a < static_cast<float>(unit->hp)) {
            // The cap makes the shown value land exactly on the real one, which ends the run-up.
            // With 180 max hp, 59 shown and 60 real, the step gives 61 and is cut to 60.
            a = std::min(a + static_cast<float>(unit->maxHP) / kRunUpFrames, static_cast<float>(unit->hp));
            changed = true;
        }
        if (b < static_cast<float>(unit->mp)) {
            b = std::min(b + static_cast<float>(unit->maxMP) / kRunUpFrames, static_cast<float>(unit->mp));
            changed = true;
        }
        // Unmoved slots are skipped until one has moved; those after it are redrawn with the
        // values they already had.
        if (!changed && !moved) {
            continue;
        }
        hpValues[static_cast<std::size_t>(i)] = a;
        mpValues[static_cast<std::size_t>(i)] = b;
        if (auto* hp = SlotLabel(*slot, "HP")) {
            // The cast drops the fraction, so 12.7 reads as 12, while the bar uses the full float.
            hp->SetText(OutOf(static_cast<int>(a), unit->maxHP));
        }
        if (auto* mp = SlotLabel(*slot, "MP")) {
            mp->SetText(OutOf(static_cast<int>(b), unit->maxMP));
        }
        if (engine::Transform* bar = slot->transform().Find("HPBar")) {
            if (auto* widget = bar->gameObject().GetComponent<engine::WidgetSprite>()) {
                widget->SetFillAmount(MenuScreen::Fraction(a, static_cast<float>(unit->maxHP)));
            }
        }
        if (engine::Transform* bar = slot->transform().Find("MPBar")) {
            if (auto* widget = bar->gameObject().GetComponent<engine::WidgetSprite>()) {
                widget->SetFillAmount(MenuScreen::Fraction(b, static_cast<float>(unit->maxMP)));
            }
        }
        moved = true;
    }
    return moved;
}

// The scroll panel and the slots are switched together, so the list can neither be dragged nor
// pressed while a box or the party has the input.
void BackpackScreenController::EnableItemSelector() {
    if (auto* scroll = itemScrollView ? itemScrollView->GetComponent<engine::WidgetScrollPanel>() : nullptr) {
        scroll->SetEnabled(true);
    }
    for (const auto& slot : itemSlots) {
        SetTouch(slot.get(), true);
    }
}

void BackpackScreenController::DisableItemSelector() {
    if (auto* scroll = itemScrollView ? itemScrollView->GetComponent<engine::WidgetScrollPanel>() : nullptr) {
        scroll->SetEnabled(false);
    }
    for (const auto& slot : itemSlots) {
        SetTouch(slot.get(), false);
    }
}

void BackpackScreenController::SelectItemSlot(engine::GameObject& slot) {
    if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
        button->SetNormalSprite(selectedItemSlotSprite);
    }
    if (scrollHandCursor) {
        scrollHandCursor->gameObject().SetActive(true);
        // Parented with its local placement kept and then positioned, so the hand follows the slot
        // as the list scrolls.
        scrollHandCursor->transform().SetParent(&slot.transform(), false);
        scrollHandCursor->transform().SetLocalPosition(kItemHandAt);
        if (auto* hand = scrollHandCursor->gameObject().GetComponent<HandCursor>()) {
            hand->Reset();
        }
    }
    if (scrollSelector) {
        scrollSelector->gameObject().SetActive(true);
        scrollSelector->transform().SetParent(&slot.transform(), false);
        scrollSelector->transform().SetLocalPosition(engine::Vector3::Zero());
    }
}

// Resets every slot instead of remembering the last one, so it can be called in any state, also
// with nothing selected.
void BackpackScreenController::UnselectAllItemSlots() {
    if (scrollHandCursor) {
        scrollHandCursor->gameObject().SetActive(false);
    }
    if (scrollSelector) {
        scrollSelector->gameObject().SetActive(false);
    }
    for (const auto& slot : itemSlots) {
        if (auto* button = slot ? slot->GetComponent<engine::WidgetButton>() : nullptr) {
            button->SetNormalSprite(normalItemSlotSprite);
        }
    }
}

void BackpackScreenController::SetExitTouch(bool on) {
    SetTouch(exitButton ? &exitButton->gameObject() : nullptr, on);
}
