/*
 * Runs the storage screen directly on the loaded save. Slot i of hatcherySlots shows stored unit
 * i, and selectedSlotIndex points into both lists, with -1 for the deposit tile or no selection.
 * LoadSLots rebuilds the grid, SlotPressed moves the selection and ApplyButtonRule derives the
 * side buttons from it. The box operations check which boxes are shown, change the lists, then
 * reselect and refresh. Slot and box presses do nothing until cacheCleared turns true, one second
 * after Start.
 */
#include "menus/VelkHatchery.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "menus/EditionPictures.h"
#include "menus/ItemScreenUi.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

namespace {

using engine::Utf8;

// Ids under which running cursor moves can be killed by name, as RemoveSelected and
// BackButtonPressed do.
constexpr const char* kCursorTween = "CURSOR_MOVE";
constexpr const char* kPartyCursorTween = "PARTY_CURSOR_MOVE";
// Names the delayed cursor placement of the information page, so that closing the page within the
// delay can cancel it.
constexpr const char* kInfoCursor = "opening_info_box";
constexpr int kTotalLine = 2;

VelkSaveData* Save() {
    return VelkSaveData::current.get();
}

// This and Stored below dereference the save without a test, so a save must be loaded before
// either is called.
std::vector<std::shared_ptr<Unit>>& PartyUnits() {
    return Save()->playerParty.units;
}

std::vector<std::shared_ptr<Unit>>& Stored() {
    return Save()->playerHatchery;
}

// Gives 0 without a save, so an index tested against it is refused before PartyUnits is reached.
int ReadableParty() {
    return Save() ? static_cast<int>(PartyUnits().size()) : 0;
}

// Places taken in the party, counting the units kept from the save that did not read: they go back into the
// party with the next save, so they count against the six.
// Room for one more unit in the party: the units kept from a save that did not read count too.
bool PartyHasRoom() {
    return Save() && Save()->PartyHasRoom();
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

// Looks the species up by the unit's name; the callers test the result for null.
const SpeciesEntry* Species(const Unit& unit) {
    return VelkMonstersMetadata::Get(unit.name);
}

// Gives the element in upper case, the form ElementOrder compares with, or an empty string when
// there is no species entry.
std::string ElementOf(const Unit& unit) {
    const SpeciesEntry* species = Species(unit);
    return species ? Utf8::ToUpper(species->element) : std::string();
}

// Rank for the element sort, from 1 for NORMAL to 7 for MINERAL. An element outside the table, or
// an empty one, gets 8 and so comes last.
int ElementOrder(const Unit& unit) {
    static const std::array<const char*, 7> kOrder = {"NORMAL", "FIRE",     "WATER",  "PLANT",
                                                      "WIND",   "ELECTRIC", "MINERAL"};
    const std::string element = ElementOf(unit);
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (element == kOrder[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return static_cast<int>(kOrder.size()) + 1;
}

// Name order as a reader expects it: letters compared without their case first, then as written.
bool NameBefore(const Unit& a, const Unit& b) {
    const std::string left = Utf8::ToUpper(a.name);
    const std::string right = Utf8::ToUpper(b.name);
    return left != right ? left < right : a.name < b.name;
}

// Streams the number so that 12.5 reads "12.5" and 12 reads "12"; std::to_string would pad both to
// six decimals.
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void ScaleTween(engine::GameObject& slot, float to) {
    engine::TransformTweens::Scale(slot.transform(), to, 0.1f);
}

} // namespace

// With switch 284 off, maps 306 to 398 hold back units without a rebirth. On map 350 a unit with 0
// rebirths is refused and one with 1 passes, while maps 305 and 399 let both through. Without a
// save the answer is true, so this is no test that a save exists.
bool VelkHatchery::CanZarnlingBeRetrievedInThisMap(const Unit& unit) {
    const VelkSaveData* save = Save();
    if (!save || save->GetGlobalSwitch(284)) {
        return true;
    }
    if (save->mapID <= 305 || save->mapID > 398) {
        return true;
    }
    return unit.rebirths >= 1;
}

// The guard to pass before indexing Stored() with selectedSlotIndex: it rules out a missing save,
// -1 and an index past the end.
bool VelkHatchery::StoredSelected() const {
    return Save() && selectedSlotIndex >= 0 && selectedSlotIndex < static_cast<int>(Stored().size());
}

void VelkHatchery::Start() {
    ArrangeForKeys();
    // LoadSLots ends by pressing the deposit tile, and SlotPressed returns at once while this flag
    // is false. The gate is therefore opened for that one call and shut again.
    cacheCleared = true;
    LoadSLots();
    cacheCleared = false;
    ApplyButtonRule();
    // Opens the gate to presses after one second, together with clearing VelkCache. Nothing in
    // this class shuts it again afterwards.
    auto gate = engine::Tweens::NewSequence();
    gate->SetTarget(*this, &gameObject());
    gate->InsertCallback(1.0f, [this] {
        VelkCache::ClearAll();
        cacheCleared = true;
    });
}

// Picks style 2 when the row and the index differ in parity, which gives a checkerboard because
// rows are four wide. Index 4 is in row 1 and even, so it gets style 2; index 5 is in row 1 and
// odd, so it gets style 1.
void VelkHatchery::PaintSlot(engine::GameObject& slot, int index) const {
    const int row = index / 4;
    if (auto* background = slot.GetComponent<engine::Image>()) {
        background->SetSprite(row % 2 != index % 2 ? hatcherySlotSpriteStyle2 : hatcherySlotSpriteStyle1);
    }
}

// Rebuilds the grid from the save. The selection is dropped first, because a sort or an insertion
// changes which unit an index means.
void VelkHatchery::LoadSLots() {
    selectedSlotIndex = -1;
    HideSlotCursor();
    hatcherySlots.clear();
    if (!slotTemplate || !Save()) {
        return;
    }
    engine::Transform* grid = slotTemplate->transform().parent();
    // The grid's first two children stay. The others are gathered before one is destroyed, so that
    // destroying cannot disturb the walk over the child indices.
    std::vector<engine::GameObject*> built;
    for (int i = 2; i < grid->childCount(); ++i) {
        built.push_back(&grid->GetChild(i)->gameObject());
    }
    for (engine::GameObject* slot : built) {
        engine::GameObject::Destroy(slot);
    }
    const float monsterScale = EditionPictures::DatabaseScale();
    for (std::size_t i = 0; i < Stored().size(); ++i) {
        const Unit& unit = *Stored()[i];
        engine::GameObject* slot = engine::GameObject::Instantiate(*slotTemplate, grid);
        slot->transform().SetLocalScale({1, 1, 1});
        slot->SetActive(true);
        PaintSlot(*slot, static_cast<int>(i));
        const std::string name = Utf8::ToUpper(unit.name);
        ItemScreenUi::SetPicture(*slot, "MonsterDisplay", VelkCache::GetDatabaseFrameSprite(name));
        if (auto* picture = ItemScreenUi::Child<engine::Image>(*slot, "MonsterDisplay")) {
            picture->transform().SetLocalScale({monsterScale, monsterScale, 1});
            // A dimmed unit can still be selected, for its information or its release;
            // ApplyButtonRule and WithdrawPressed are what refuse to withdraw it.
            if (!CanZarnlingBeRetrievedInThisMap(unit)) {
                picture->SetColor(ItemScreenUi::kDimmed);
            }
        }
        ItemScreenUi::SetPicture(*slot, "ElementDisplay", VelkCache::GetElementIconSprite(ElementOf(unit)));
        ItemScreenUi::SetLabel(*slot, "NameLabel", name);
        if (auto* label = ItemScreenUi::Child<engine::Text>(*slot, "NameLabel");
            label && !CanZarnlingBeRetrievedInThisMap(unit)) {
            label->SetColor(ItemScreenUi::kDimmed);
        }
        ItemScreenUi::SetLabel(*slot, "LevelLabel", "<color=#ffcf56>Lv.</color>" + std::to_string(unit.level));
        if (auto* rebirth = ItemScreenUi::Child<engine::Image>(*slot, "RebirthDisplay")) {
            rebirth->SetEnabled(unit.rebirths > 0);
        }
        if (auto* button = slot->GetComponent<engine::Button>()) {
            // The listener keeps a reference to the slot and not its index, because a withdrawal
            // or release shifts the later slots. SlotPressed looks up the current position when
            // the press comes.
            const engine::Ref<engine::GameObject> handle(slot);
            button->onClick().AddListener([this, handle] {
                if (handle) {
                    SlotPressed(*handle);
                }
            });
        }
        // Added in the order of Stored(), which is what lets one index serve both lists.
        hatcherySlots.emplace_back(slot);
    }
    ItemScreenUi::SetText(totalLabel, [&] {
        std::string text = GameStrings::Get(kTexts, kTotalLine);
        // With 12 stored units the placeholder becomes "12"; a text without it is shown unchanged.
        const std::size_t at = text.find("XXX");
        if (at != std::string::npos) {
            text.replace(at, 3, std::to_string(Stored().size()));
        }
        return text;
    }());
    // Ends with the deposit tile chosen and the index at -1. A caller that wants a unit selected
    // has to press its slot after this method returns.
    if (addSlotObject) {
        SlotPressed(*addSlotObject);
    }
}

// Recomputes the side buttons from the party and the selection, so it has to run after either
// changes. Deposit needs two party units, which keeps the last one from being put away.
void VelkHatchery::ApplyButtonRule() {
    const bool stored = StoredSelected();
    SetInteractable(depositButton, ReadableParty() > 1);
    // The selection test stands first so that short-circuiting keeps Stored() from being indexed
    // with -1.
    SetInteractable(withdrawButton,
                    stored && PartyHasRoom() &&
                        CanZarnlingBeRetrievedInThisMap(*Stored()[static_cast<std::size_t>(selectedSlotIndex)]));
    SetInteractable(infoButton, stored);
    SetInteractable(releaseButton, stored);
}

// Takes the cursor back under the screen itself before hiding it, so that destroying a slot cannot
// take along a cursor that hangs on it.
void VelkHatchery::HideSlotCursor() {
    if (slotCursor) {
        slotCursor->transform().SetParent(&transform(), false);
        slotCursor->SetActive(false);
    }
}

// Also kills the running move, so that no tween goes on moving the cursor after it is hidden.
void VelkHatchery::HidePartyCursor() {
    engine::Tweens::Kill(kPartyCursorTween);
    if (partySlotCursor) {
        partySlotCursor->transform().SetParent(&transform(), false);
        partySlotCursor->SetActive(false);
    }
}

void VelkHatchery::MoveSlotCursor(engine::GameObject& slot) {
    if (slotCursor) {
        ItemScreenUi::PlaceCursor(*slotCursor, slot, {-110, 40, 0}, 20, kCursorTween);
    }
}

// Selects a slot: the deposit tile gives -1, a grid slot its position in hatcherySlots, found by
// address. A slot that is no longer in the list leaves the selection as it was.
void VelkHatchery::SlotPressed(engine::GameObject& slot) {
    if (!cacheCleared || closingScene) {
        return;
    }
    // The flag is set around selections made by code, so that they do not add a click to the sound
    // of a deposit, withdrawal or release.
    if (!noSoundPlz) {
        MenuSounds::Play("OLD-CURSOR", 0);
    }
    ScrollToSlot(slot);
    if (addSlotObject && &slot == addSlotObject.get()) {
        selectedSlotIndex = -1;
    } else {
        const auto found = std::find_if(hatcherySlots.begin(), hatcherySlots.end(),
                                        [&](const engine::Ref<engine::GameObject>& s) { return s.get() == &slot; });
        if (found == hatcherySlots.end()) {
            return;
        }
        selectedSlotIndex = static_cast<int>(found - hatcherySlots.begin());
    }
    MoveSlotCursor(slot);
    ApplyButtonRule();
}

void VelkHatchery::AddSlotPressed() {
    DepositPressed();
}

void VelkHatchery::SelectDepositTile() {
    if (addSlotObject) {
        SlotPressed(*addSlotObject);
    }
}

void VelkHatchery::FillPartySlot(engine::GameObject& slot, const Unit& unit) const {
    const std::string name = Utf8::ToUpper(unit.name);
    ItemScreenUi::SetDatabasePicture(slot, "MonsterDisplay", name);
    ItemScreenUi::SetPicture(slot, "ElementDisplay", VelkCache::GetElementIconSprite(ElementOf(unit)));
    ItemScreenUi::SetLabel(slot, "Name", name);
    ItemScreenUi::SetLabel(slot, "Level", "<color=#ffc000>Lv</color> " + std::to_string(unit.level));
    ItemScreenUi::SetLabel(slot, "HPLabel", std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP));
    ItemScreenUi::SetLabel(slot, "StaminaLabel",
                           std::to_string(unit.mp) + "<color=#ffffff>/</color>" + std::to_string(unit.maxMP));
    if (engine::GameObject* bar = BattleScreens::FindObject(slot, "HPBar")) {
        BattleScreens::FillHealthBar(*bar, unit.hp, unit.maxHP);
    }
    if (auto* rebirth = ItemScreenUi::Child<engine::Image>(slot, "RebirthBox")) {
        rebirth->SetEnabled(unit.rebirths > 0);
    }
}

// Opens the party picker. The sound comes before the tests, so a refused press is heard too.
void VelkHatchery::DepositPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    if (closingScene || Shown(infoBox) || Shown(releaseBox) || Shown(partyBox) || ReadableParty() < 2) {
        return;
    }
    ShowSidebar(false);
    // While the picker is open, deposit alone stays interactable. ApplyButtonRule brings the usual
    // state back after a deposit or on going back.
    SetInteractable(depositButton, true);
    SetInteractable(withdrawButton, false);
    SetInteractable(infoButton, false);
    SetInteractable(releaseButton, false);
    partyBox->SetActive(true);
    HidePartyCursor();
    partySelectedSlotIndex = -1;
    // Slots past the end of the party are hidden, so a party of 4 shows slots 0 to 3.
    for (std::size_t k = 0; k < partySlots.size(); ++k) {
        engine::GameObject* slot = partySlots[k].get();
        if (!slot) {
            continue;
        }
        slot->transform().SetLocalScale({0.95f, 0.95f, 1});
        slot->SetActive(k < PartyUnits().size());
        if (k < PartyUnits().size()) {
            FillPartySlot(*slot, *PartyUnits()[k]);
        }
    }
    // Comes last because on desktop it presses slot 0, which places the cursor and starts tweens
    // from the scales set in the loop above.
    KeysOnFirstPartySlot();
}

// Picks a party unit, then leaves it to OpenDepositBox whether this press also brings up the
// question. The flag tells a deliberate action press from a mere move of the pick.
void VelkHatchery::PartySlotPressed(int index, bool acceptSteamInput) {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    // The index is checked against both the party and the template's slots, since either list can
    // be the shorter one.
    if (closingScene || Shown(depositBox) || index < 0 || index >= ReadableParty() ||
        index >= static_cast<int>(partySlots.size()) || !partySlots[static_cast<std::size_t>(index)]) {
        return;
    }
    partySelectedSlotIndex = index;
    if (partySlotCursor) {
        ItemScreenUi::PlaceCursor(*partySlotCursor, *partySlots[static_cast<std::size_t>(index)], {-120, 70, 0}, -20,
                                  kPartyCursorTween);
    }
    for (std::size_t k = 0; k < partySlots.size(); ++k) {
        if (engine::GameObject* slot = partySlots[k].get()) {
            if (k < PartyUnits().size()) {
                // The picked slot grows to 1.05 and the others go back to 0.95, which also undoes
                // the previous pick.
                ScaleTween(*slot, static_cast<int>(k) == index ? 1.05f : 0.95f);
            } else {
                slot->SetActive(false);
            }
        }
    }
    OpenDepositBox(acceptSteamInput);
}

// Moves the picked unit from the party to storage. Both boxes close even when the tests below
// refuse the move.
void VelkHatchery::DepositYes() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("DEPOSIT", 2);
    noSoundPlz = true;
    depositBox->SetActive(false);
    partyBox->SetActive(false);
    if (partySelectedSlotIndex >= 0 && partySelectedSlotIndex < ReadableParty() && ReadableParty() > 1) {
        // This copy of the pointer keeps the unit alive while the party's own entry is erased.
        std::shared_ptr<Unit> unit = PartyUnits()[static_cast<std::size_t>(partySelectedSlotIndex)];
        unit->RemoveBuffers();
        unit->RemoveStatusEffects();
        unit->Restore();
        PartyUnits().erase(PartyUnits().begin() + partySelectedSlotIndex);
        // Inserting at the front moves the existing stored units up by one, so the slots no longer
        // match until LoadSLots has rebuilt them.
        Stored().insert(Stored().begin(), unit);
        LoadSLots();
    }
    HidePartyCursor();
    partySelectedSlotIndex = -1;
    // Has to follow the reload, which resets the selection, and runs before noSoundPlz is cleared
    // so that the deposit sound is not joined by a click.
    SelectAfterDeposit();
    noSoundPlz = false;
    ApplyButtonRule();
    KeyCursor::Clear();
    ShowSidebar(true);
}

// Goes back to the picker, which stays open: the pick is dropped and the slots shrink to their
// resting scale.
void VelkHatchery::DepositNo() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("Back", 0);
    depositBox->SetActive(false);
    partySelectedSlotIndex = -1;
    HidePartyCursor();
    for (std::size_t k = 0; k < partySlots.size() && k < PartyUnits().size(); ++k) {
        if (partySlots[k]) {
            ScaleTween(*partySlots[k], 0.95f);
        }
    }
    KeyCursor::Clear();
    ShowSidebar(true);
}

// Starts the closing animation and hands over the button update as a callback. The callback holds
// a Ref and tests it, so it does nothing if the screen is gone by then.
void VelkHatchery::ClosingStep(engine::GameObject& box) {
    ItemScreenUi::PopClose(box, [self = engine::Ref<VelkHatchery>(this)] {
        if (self) {
            self->ApplyButtonRule();
        }
    });
    KeyCursor::Clear();
}

// Erases the selected unit and its slot together, which keeps the two lists parallel without a
// rebuild. StoredSelected() must hold before the call. The index is left pointing at the old
// position, so callers follow up with Reselect.
void VelkHatchery::RemoveSelected() {
    const std::size_t index = static_cast<std::size_t>(selectedSlotIndex);
    engine::Tweens::Kill(kCursorTween);
    HideSlotCursor();
    Stored().erase(Stored().begin() + selectedSlotIndex);
    if (hatcherySlots[index]) {
        engine::GameObject::Destroy(hatcherySlots[index].get());
    }
    hatcherySlots.erase(hatcherySlots.begin() + selectedSlotIndex);
}

// Selects the unit that moved into the gap, or the new last one. With 5 units left, a removed
// index 2 selects 2, while a removed index 5 selects 4.
void VelkHatchery::Reselect(int removedIndex) {
    // There is no slot left to press, so the index is reset by hand. RemoveSelected has already
    // hidden the cursor, and ClosingStep brings the buttons up to date.
    if (hatcherySlots.empty()) {
        selectedSlotIndex = -1;
        return;
    }
    const int index = std::min(removedIndex, static_cast<int>(hatcherySlots.size()) - 1);
    noSoundPlz = true;
    if (hatcherySlots[static_cast<std::size_t>(index)]) {
        SlotPressed(*hatcherySlots[static_cast<std::size_t>(index)]);
    }
    noSoundPlz = false;
}

void VelkHatchery::WithdrawPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    if (closingScene || Shown(infoBox) || Shown(partyBox)) {
        return;
    }
    // Tested before the selection, so a full party gives the error sound whether or not a unit is
    // selected.
    if (!PartyHasRoom()) {
        MenuSounds::Play("OLD-ERROR", 0);
        return;
    }
    // Repeats the button's own conditions, because the keys can call this operation while the
    // button is disabled.
    if (!StoredSelected() || !CanZarnlingBeRetrievedInThisMap(*Stored()[static_cast<std::size_t>(selectedSlotIndex)])) {
        return;
    }
    // Must be cleared at each opening: the withdraw and release boxes share the flag, and a yes
    // given to an earlier box would otherwise block this one.
    answered_ = false;
    ItemScreenUi::PopOpen(*withdrawBox);
    // The usual rule leaves withdraw on, since its conditions were checked just above; the other
    // three are then switched off until the box closes.
    ApplyButtonRule();
    SetInteractable(depositButton, false);
    SetInteractable(infoButton, false);
    SetInteractable(releaseButton, false);
    PlaceKeyCursorLater(kWithdrawCursorId, withdrawBox, "Yes", "storage_withdraw_box_yes");
}

void VelkHatchery::WithdrawYes() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    if (Shown(infoBox)) {
        return;
    }
    // A second press while the box pops in finds the party full or the next unit selected: only a
    // withdrawal the box was opened for is made, and never into a full party.
    if (StoredSelected() && Shown(withdrawBox) && PartyHasRoom() && !answered_) {
        answered_ = true;
        KeyCursor::Clear();
        // Kept in a local because the old position is still needed once the unit has left the
        // list.
        const int index = selectedSlotIndex;
        // The party takes its copy of the pointer before RemoveSelected erases the storage entry,
        // so the unit has an owner throughout.
        PartyUnits().push_back(Stored()[static_cast<std::size_t>(index)]);
        RemoveSelected();
        // Slots behind the gap moved up by one. The slot that was at index 5 with style 1 now sits
        // at 4 and needs style 2.
        ReloadSlotStyles();
        MenuSounds::Play("WITHDRAW", 2);
        Reselect(index);
    }
    // Runs whether or not the yes was accepted, so the box closes either way.
    ClosingStep(*withdrawBox);
}

void VelkHatchery::WithdrawNo() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("Back", 0);
    ClosingStep(*withdrawBox);
}

// Asks before releasing the selected unit; nothing leaves storage until ReleaseYesPressed.
void VelkHatchery::ReleasePressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    if (closingScene || Shown(infoBox) || Shown(releaseBox) || Shown(partyBox) || selectedSlotIndex < 0) {
        return;
    }
    SetInteractable(depositButton, false);
    SetInteractable(withdrawButton, false);
    SetInteractable(infoButton, false);
    SetInteractable(releaseButton, true);
    if (!StoredSelected()) {
        return;
    }
    answered_ = false;
    ItemScreenUi::PopOpen(*releaseBox);
    // The first cursor goes to No, where the withdraw box starts on Yes, so a hasty action press
    // does not release the unit.
    PlaceKeyCursorLater(kReleaseCursorId, releaseBox, "No", "storage_release_box_no");
}

void VelkHatchery::ReleaseYesPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    if (Shown(infoBox)) {
        return;
    }
    // Only the unit the box asked about goes: a second press while the box pops in releases nothing.
    if (StoredSelected() && Shown(releaseBox) && !answered_) {
        answered_ = true;
        KeyCursor::CancelPlacement(kReleaseCursorId);
        KeyCursor::Clear();
        const int index = selectedSlotIndex;
        // No copy of the pointer is taken here, unlike in WithdrawYes: storage gives the unit up
        // and nothing in this screen can bring it back.
        RemoveSelected();
        MenuSounds::Play("RELEASE", 2);
        Reselect(index);
        ReloadSlotStyles();
    }
    ClosingStep(*releaseBox);
}

void VelkHatchery::ReleaseNoPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (Shown(infoBox)) {
        return;
    }
    KeyCursor::CancelPlacement(kReleaseCursorId);
    ClosingStep(*releaseBox);
}

// Fills the information page from the selected unit without changing the save.
void VelkHatchery::InfoPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    if (closingScene || Shown(infoBox) || Shown(partyBox) || selectedSlotIndex < 0) {
        return;
    }
    SetInteractable(depositButton, false);
    SetInteractable(withdrawButton, false);
    SetInteractable(releaseButton, false);
    SetInteractable(infoButton, true);
    if (!StoredSelected()) {
        return;
    }
    const Unit& unit = *Stored()[static_cast<std::size_t>(selectedSlotIndex)];
    ItemScreenUi::PopOpen(*infoBox, "Window", InfoWindowScale());
    const std::string name = Utf8::ToUpper(unit.name);
    // May be null. The element and rareness then read as empty text, while the unit's own figures
    // are still shown.
    const SpeciesEntry* species = Species(unit);
    ItemScreenUi::SetText(infoNameLabel, name);
    ItemScreenUi::SetText(infoElementLabel, ElementOf(unit));
    ItemScreenUi::SetText(infoRarenessLabel,
                          species ? GameStrings::Get("misc/rareness", species->rareness) : std::string());
    ItemScreenUi::SetText(infoHPLabel, std::to_string(unit.maxHP));
    ItemScreenUi::SetText(infoSTALabel, std::to_string(unit.maxMP));
    ItemScreenUi::SetText(infoATKLabel, std::to_string(unit.attack));
    ItemScreenUi::SetText(infoDEFLabel, std::to_string(unit.defense));
    ItemScreenUi::SetText(infoSPDLabel, Decimal(unit.speed));
    if (infoMonsterDisplay) {
        BattleScreens::ShowSprite(*infoMonsterDisplay, VelkCache::GetDatabaseFrameSprite(name));
        const float scale = EditionPictures::DatabaseScale();
        infoMonsterDisplay->transform().SetLocalScale({scale, scale, 1});
    }
    if (infoElementIcon) {
        BattleScreens::ShowSprite(*infoElementIcon, VelkCache::GetElementIconSprite(ElementOf(unit)));
    }
    PlaceKeyCursorLater(kInfoCursor, infoBox, "BackButton", "storage_info_box");
}

void VelkHatchery::InfoBackButtonPressed() {
    if (!cacheCleared) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (closingScene || Shown(releaseBox)) {
        return;
    }
    // Stops a placement that has not fired yet, which would otherwise put the cursor beside a page
    // that is closing.
    engine::Tweens::Kill(kInfoCursor);
    // Does the same as ClosingStep, but names the child "Window", the one InfoPressed opened the
    // page with.
    ItemScreenUi::PopClose(
        *infoBox,
        [self = engine::Ref<VelkHatchery>(this)] {
            if (self) {
                self->ApplyButtonRule();
            }
        },
        "Window");
    KeyCursor::Clear();
}

// Sorts in two stable passes, first by name and then by the given order, so ties stay
// alphabetical: units B and A, both level 10, end up as A, B. The stored list itself is reordered,
// so the slots must be rebuilt and the selection returns to the deposit tile.
template <class Less> void VelkHatchery::Sort(Less less) {
    if (!Save()) {
        return;
    }
    if (!KeysAllowSort()) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 1);
    std::vector<std::shared_ptr<Unit>>& stored = Stored();
    std::stable_sort(stored.begin(), stored.end(),
                     [](const std::shared_ptr<Unit>& a, const std::shared_ptr<Unit>& b) { return NameBefore(*a, *b); });
    std::stable_sort(stored.begin(), stored.end(),
                     [&](const std::shared_ptr<Unit>& a, const std::shared_ptr<Unit>& b) { return less(*a, *b); });
    LoadSLots();
}

void VelkHatchery::SortByName() {
    // Calls all units equal, so the second pass keeps the name order of the first.
    Sort([](const Unit&, const Unit&) { return false; });
}

void VelkHatchery::SortByLevel() {
    Sort([](const Unit& a, const Unit& b) { return a.level > b.level; });
}

void VelkHatchery::SortByRarity() {
    const auto rareness = [](const Unit& unit) {
        const SpeciesEntry* species = Species(unit);
        // A unit without a species entry counts as rareness 0 in this descending order.
        return species ? species->rareness : 0;
    };
    Sort([&](const Unit& a, const Unit& b) { return rareness(a) > rareness(b); });
}

void VelkHatchery::SortByElement() {
    Sort([](const Unit& a, const Unit& b) { return ElementOrder(a) < ElementOrder(b); });
}

void VelkHatchery::ReloadSlotStyles() {
    for (std::size_t i = 0; i < hatcherySlots.size(); ++i) {
        if (hatcherySlots[i]) {
            PaintSlot(*hatcherySlots[i], static_cast<int>(i));
        }
    }
}

// Steps back one layer: an open party picker is closed and the screen stays, otherwise the screen
// is handed back to the map.
void VelkHatchery::BackButtonPressed() {
    if (!cacheCleared || closingScene) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (Shown(partyBox)) {
        partyBox->SetActive(false);
        ShowSidebar(true);
        ApplyButtonRule();
        return;
    }
    VelkMap* map = VelkMap::instance.get();
    // With no map to take over, closingScene stays false and the screen remains usable.
    if (!map) {
        return;
    }
    engine::Tweens::Kill(kCursorTween);
    engine::Tweens::Kill(kPartyCursorTween);
    // Set before the map is called, so that slot presses and a second back press during the
    // closing are ignored.
    closingScene = true;
    map->CloseHatchery();
}
