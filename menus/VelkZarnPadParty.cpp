// The menu device's party page: the six slots of the party and a sidebar of four actions on the selected
// unit (swap its place, choose its equipped skills from its species' tree, show its details, release it
// for good). Every change is made to the live party in memory; the next save stores it.
#include "combat/BattleRules.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Party.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>

namespace {

using ZarnPadMotion::ChildOf;
using ZarnPadMotion::Hide;
using ZarnPadMotion::SetText;
using ZarnPadMotion::ShowElement;
using ZarnPadMotion::Shown;
using ZarnPadMotion::ShowSprite;

// Shows the live party in fixed slots and runs the four sidebar actions as small modes on top of
// them. partySelectedSlotIndex names the unit the actions apply to, partySwappingIndex is -1
// unless a swap waits for its second slot, and swapBlock shuts out presses while two slots cross.
// Opening the skills or info box lifts the selected slot to the first place and hides the others;
// CloseSkillsOrInfoBox sends it back. Slot i stands for unit i of the party, so changes to the
// party's order or size are followed by ReloadPartySlots.
constexpr int kEmptySkillLine = 43;
constexpr int kCostLine = 44;
// Used for both the lift to the first place and the way back, so the two take equally long.
constexpr float kBoxSlotSeconds = 0.5f;
constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kLevelPrefix = "<color=#ffc000>Lv</color> ";

// Returns the save's own vector by reference, so a swap or erase changes the party itself. It
// needs a current save; check PartySize or SelectedInParty first, as both fail without one.
std::vector<std::shared_ptr<Unit>>& LiveParty() {
    return VelkSaveData::current->playerParty.units;
}

// Counts a missing save as an empty party, which makes the range checks built on it fail before
// LiveParty is used.
int PartySize() {
    return VelkSaveData::current ? static_cast<int>(LiveParty().size()) : 0;
}

// A bar's x scale and colour: the value held to 0..most, an empty red bar when most is 0 or less.
void FillBar(engine::Image* bar, int value, int most, bool coloured) {
    if (!bar) {
        return;
    }
    // For a most of 100, 130 is held to 100 and -5 to 0. The test on most also avoids calling
    // clamp with its upper bound below its lower one, which is undefined.
    const int held = most > 0 ? std::clamp(value, 0, most) : 0;
    engine::Vector3 scale = bar->transform().localScale();
    scale.x = BattleRules::HealthFraction(held, most);
    bar->transform().SetLocalScale(scale);
    // Health bars take a colour from their percentage; the experience bar passes false and keeps
    // its own.
    if (coloured) {
        bar->SetColor(BattleRules::HealthColor(BattleRules::HealthPercent(held, most)));
    }
}

std::string Number(int value) {
    return std::to_string(value);
}

} // namespace

// Covers both the -1 of no selection and an index left past the end after the party shrank, so it
// comes before each use of the index on the party.
bool VelkZarnPad::SelectedInParty() const {
    return partySelectedSlotIndex >= 0 && partySelectedSlotIndex < PartySize();
}

bool VelkZarnPad::PartyBoxOpen() const {
    return Shown(partyInfoBox) || Shown(partySkillsBox) || Shown(partyReleaseBox);
}

// One state per button, in the order swap, skills, info, release: 1 enables, 0 disables and a
// negative value leaves the button as it is. For example -1, 0, 0, 0 turns off all but swap.
void VelkZarnPad::SetSidebarEach(std::array<int, kSidebarCount> states) {
    for (int i = 0; i < kSidebarCount; ++i) {
        if (states[i] >= 0 && partySidebarButtons[i]) {
            partySidebarButtons[i]->SetInteractable(states[i] == 1);
        }
    }
}

void VelkZarnPad::EnterPartySubMenu() {
    // When BeginPage returns false nothing is reset, so the selection and any pending swap stay as
    // they were.
    if (!BeginPage(partySubMenu.get(), headerTitleParty.get(), kPartyOpeningId, {-1177, 310, 0})) {
        return;
    }
    const int n = PartySize();
    // Swap and release need a second unit, skills and info just one. With a single unit this gives
    // 0, 1, 1, 0.
    SetSidebarEach({n > 1, n > 0, n > 0, n > 1});
    partySelectedSlotIndex = -1;
    // Must be reset before PartySlotPressed below, which would otherwise take that press as the
    // second half of an old swap.
    partySwappingIndex = -1;
    ShowPartyBlackWindow();
    ReloadPartySlots();
    if (n > 0) {
        PartySlotPressed(0);
    }
    ZarnPadMotion::Show(emptyPartyLabel, n == 0);
}

// Redraws every slot from the party. It also switches each occupied slot on, which brings back
// those LiftSelectedSlot hid, and switches off those beyond the last unit.
void VelkZarnPad::ReloadPartySlots() {
    const int n = PartySize();
    for (int i = 0; i < kPartySlots; ++i) {
        if (!partySlots[i]) {
            continue;
        }
        engine::GameObject& slot = partySlots[i]->gameObject();
        slot.SetActive(i < n);
        if (i >= n) {
            continue;
        }
        const Unit& unit = *LiveParty()[static_cast<std::size_t>(i)];
        // The upper-case name is more than a label: it is also the key for the sprite and the
        // species data below.
        const std::string name = engine::Utf8::ToUpper(unit.name);
        if (auto* rebirth = ChildOf<engine::Image>(slot, "RebirthDisplay")) {
            rebirth->SetEnabled(unit.rebirths > 0);
        }
        if (auto* label = ChildOf<engine::Text>(slot, "Name")) {
            label->SetText(name);
        }
        if (auto* label = ChildOf<engine::Text>(slot, "Level")) {
            label->SetText(kLevelPrefix + Number(unit.level));
        }
        if (auto* label = ChildOf<engine::Text>(slot, "HPLabel")) {
            label->SetText(Number(unit.hp) + "/" + Number(unit.maxHP));
        }
        if (auto* label = ChildOf<engine::Text>(slot, "StaminaLabel")) {
            label->SetText(Number(unit.mp) + "<color=#ffffff>/</color>" + Number(unit.maxMP));
        }
        if (auto* label = ChildOf<engine::Text>(slot, "EXPLabel")) {
            label->SetText("<color=#ffffff>EXP</color> " + Number(unit.exp) + " <color=#ffffff>/</color> " +
                           Number(unit.nextEXP));
            label->gameObject().SetActive(true);
        }
        FillBar(ChildOf<engine::Image>(slot, "HPBar"), unit.hp, unit.maxHP, true);
        ShowSprite(ChildOf<engine::Image>(slot, "MonsterDisplay"), VelkCache::GetDatabaseFrameSprite(name), true);
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
        // A species without metadata gets an empty element name instead of a null dereference.
        ShowElement(ChildOf<engine::Image>(slot, "ElementDisplay"), species ? species->element : "");
    }
}

// Selects a slot, or, while a swap is pending, completes or cancels it. An open box blocks it, so
// whoever closes a box and then calls this must hide the box first.
void VelkZarnPad::PartySlotPressed(int index) {
    if (swapBlock || PartyBoxOpen()) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    partySelectedSlotIndex = index;
    if (partySwappingIndex == -1) {
        // The old bounce has to end before the arrow changes slots, or it would go on moving the
        // arrow alongside the new one.
        engine::Tweens::Kill(kPartyCursorId);
        const int n = PartySize();
        if (partySlotCursor && index >= 0 && index < kPartySlots && partySlots[index]) {
            engine::Transform& arrow = partySlotCursor->transform();
            // As a child of the slot, the arrow follows it when the slot is scaled or moved.
            arrow.SetParent(&partySlots[index]->transform(), false);
            arrow.SetLocalPosition({-120, 70, 0});
            arrow.SetLocalScale({1, 1, 1});
            partySlotCursor->SetActive(true);
            auto bounce = engine::Tweens::NewSequence();
            bounce->SetTarget(*partySlotCursor)->SetId(kPartyCursorId)->SetLoops(-1);
            bounce->Append(engine::TransformTweens::LocalMoveX(arrow, -20, 0.7f, true)->SetRelative());
            bounce->Append(engine::TransformTweens::LocalMoveX(arrow, 20, 0.7f, true)->SetRelative());
        }
        for (int i = 0; i < kPartySlots; ++i) {
            if (!partySlots[i]) {
                continue;
            }
            if (i < n) {
                // Every occupied slot gets a scale, not just the chosen one, so the previously
                // selected slot shrinks from 1.05 back to 0.95.
                engine::Tweens::Play(
                    engine::TransformTweens::Scale(partySlots[i]->transform(), i == index ? 1.05f : 0.95f, 0.1f));
            } else {
                partySlots[i]->gameObject().SetActive(false);
            }
        }
        return;
    }
    KeyCursor::Clear();
    // The second press of a swap: another slot trades places with the dimmed one, while the dimmed
    // slot itself calls it off.
    if (index != partySwappingIndex) {
        Swap(partySwappingIndex, index);
    } else {
        CancelPendingSwap();
    }
}

// Undoes what PartySwapButtonPressed did: the tint, the index and the three disabled buttons. The
// swap button is passed as -1 because it was never disabled.
void VelkZarnPad::CancelPendingSwap() {
    if (partySwappingIndex >= 0 && partySwappingIndex < kPartySlots && partySlots[partySwappingIndex]) {
        partySlots[partySwappingIndex]->SetColor(engine::Color::White());
    }
    partySwappingIndex = -1;
    SetSidebarEach({-1, 1, 1, 1});
}

void VelkZarnPad::PartySwapButtonPressed() {
    if (swapBlock) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    // While a swap is pending, the same button serves to cancel it.
    if (partySwappingIndex != -1) {
        CancelPendingSwap();
        return;
    }
    if (SelectedInParty() && PartySize() > 1 && partySlots[partySelectedSlotIndex]) {
        partySlots[partySelectedSlotIndex]->SetColor(kDimmed);
        partySwappingIndex = partySelectedSlotIndex;
        SetSidebarEach({-1, 0, 0, 0});
        // The cursor starts on the first slot that isn't the one being moved: slot 1 when slot 0
        // is moving, otherwise slot 0.
        PlaceSwapCursor(partySwappingIndex == 0 ? 1 : 0);
    }
}

// Trades two units in the party at once, then lets the slots cross as a show. When the animation
// ends, the slots return to their own places and are redrawn, so slot i again stands for unit i.
void VelkZarnPad::Swap(int a, int b) {
    if (a < 0 || b < 0 || a >= PartySize() || b >= PartySize() || !partySlots[a] || !partySlots[b]) {
        return;
    }
    // Keeps slot and sidebar presses out until the callback clears it; a second swap in between
    // would read positions of slots still on the move.
    swapBlock = true;
    MenuSounds::Play("OLD-SELECT", 1);
    std::swap(LiveParty()[static_cast<std::size_t>(a)], LiveParty()[static_cast<std::size_t>(b)]);
    engine::Transform& slotA = partySlots[a]->transform();
    engine::Transform& slotB = partySlots[b]->transform();
    // Both places are copied before any tween starts, as they serve as the targets and later as
    // the places to restore.
    const engine::Vector3 placeA = slotA.localPosition();
    const engine::Vector3 placeB = slotB.localPosition();
    for (int i : {a, b}) {
        partySlots[i]->SetColor(engine::Color::White());
        partySlots[i]->transform().SetLocalScale({0.95f, 0.95f, 0.95f});
    }
    auto cross = engine::Tweens::NewSequence();
    cross->SetTarget(*this, &gameObject());
    cross->Insert(0, engine::TransformTweens::LocalMove(slotA, placeB, 0.3f, true)->SetEase(engine::Ease::Linear));
    cross->Insert(0, engine::TransformTweens::LocalMove(slotB, placeA, 0.3f, true)->SetEase(engine::Ease::Linear));
    // The selection is dropped because its unit has moved; the sidebar actions find nothing
    // selected until a slot is pressed.
    partySelectedSlotIndex = -1;
    partySwappingIndex = -1;
    engine::Tweens::Kill(kPartyCursorId);
    Hide(partySlotCursor);
    const engine::Ref<VelkZarnPad> self(this);
    const engine::Ref<engine::Image> first = partySlots[a];
    const engine::Ref<engine::Image> second = partySlots[b];
    // At 0.4 seconds the 0.3 second moves are over, so setting the positions can't clash with
    // them. Resetting and redrawing happen together: each place shows the same unit before and
    // after, though the slots behind them have changed back. The references are checked because
    // the objects may be gone by then.
    cross->InsertCallback(0.4f, [self, first, second, placeA, placeB] {
        if (!self) {
            return;
        }
        if (first && second) {
            first->transform().SetLocalPosition(placeA);
            second->transform().SetLocalPosition(placeB);
        }
        self->swapBlock = false;
        self->SetSidebarEach({-1, 1, 1, 1});
        self->ReloadPartySlots();
        KeyCursor::Clear();
    });
}

// Needs a valid selection, which both callers check first. It stores the slot's own place, which
// CloseSkillsOrInfoBox needs for the way back, before starting the move to the first slot's place.
// For slot 0 the two places are the same.
void VelkZarnPad::LiftSelectedSlot() {
    if (partySlots[0]) {
        partyFirstSlotOriginalLocation = partySlots[0]->transform().localPosition();
    }
    engine::Image* selected = partySlots[partySelectedSlotIndex].get();
    if (selected) {
        partyInfoSlotOriginalLocation = selected->transform().localPosition();
    }
    for (int i = 0; i < kPartySlots; ++i) {
        if (partySlots[i] && i != partySelectedSlotIndex) {
            partySlots[i]->gameObject().SetActive(false);
        }
    }
    if (selected) {
        // Stops a move still running under this id, so that two tweens don't pull the slot in
        // different directions.
        engine::Tweens::Kill(kInfoSlotMoveId);
        engine::Tweens::Play(engine::TransformTweens::LocalMove(selected->transform(), partyFirstSlotOriginalLocation,
                                                                kBoxSlotSeconds, true))
            ->SetId(kInfoSlotMoveId);
    }
}

void VelkZarnPad::PartySkillsButtonPressed() {
    if (swapBlock) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    if (PartyBoxOpen() || !SelectedInParty()) {
        return;
    }
    KeyCursor::Clear();
    MenuSounds::Play("Open", 1);
    Hide(partyBlackWindow);
    if (skillsCursor && partySkillsBox) {
        // FillSkillSlots destroys all but the first child of every skill slot. Moving the cursor
        // under the box beforehand keeps it from being destroyed along with them if it sits in a
        // slot.
        skillsCursor->transform().SetParent(&partySkillsBox->transform(), false);
        skillsCursor->SetActive(false);
    }
    partySkillSlotIndexToSkillID.clear();
    // The skills button itself is left as it is, while the other three are shut for as long as the
    // box is open.
    SetSidebarEach({0, -1, 0, 0});
    ZarnPadMotion::Show(partySkillsBox);
    LiftSelectedSlot();
    const Unit& unit = *LiveParty()[static_cast<std::size_t>(partySelectedSlotIndex)];
    FillSkillSlots(unit);
    PlaceSkillCursor(0);
    SetText(partySkillNameLabel, "");
    // Until a skill is pressed, the description holds a standing text and the other fields stay
    // blank.
    SetText(partySkillDescriptionLabel, std::string("\n").append(GameStrings::Get(kTexts, kEmptySkillLine)));
    SetText(partySkillCostLabel, "");
    Hide(partySkillElementDisplay);
}

// Works in two passes: first every slot is put back to empty and disabled, then the species'
// skills are laid out by ascending level. Slots the tree doesn't fill therefore show nothing from
// the unit viewed before.
void VelkZarnPad::FillSkillSlots(const Unit& unit) {
    for (const auto& slot : skillSlots) {
        if (!slot) {
            continue;
        }
        if (auto* button = slot->GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
        slot->SetSprite(partySkillSlotEmptySprite);
        engine::Transform& at = slot->transform();
        // Runs from the back so that removals can't shift the children still to be visited, and
        // stops at 1 because child 0 is the level label, which is reused.
        for (int c = at.childCount() - 1; c >= 1; --c) {
            engine::GameObject::Destroy(&at.GetChild(c)->gameObject());
        }
        if (at.childCount() > 0) {
            at.GetChild(0)->gameObject().SetActive(false);
        }
    }
    const auto tree = SkillTreeDatabase::get(engine::Utf8::ToUpper(unit.name));
    int n = 0;
    // Without a tree the loop never starts and all slots stay empty. Levels that teach nothing are
    // skipped and take up no slot.
    for (int level = 1; tree && level <= 99; ++level) {
        const auto taught = tree->find(level);
        if (taught == tree->end()) {
            continue;
        }
        for (const int skill : taught->second) {
            if (n >= kSkillSlots) {
                return;
            }
            // Recorded for locked skills and absent slots too, so the keys run from 0 without
            // gaps. SkillSlotPressed depends on this when it uses the size as its upper bound.
            partySkillSlotIndexToSkillID[n] = skill;
            engine::Image* slot = skillSlots[n].get();
            ++n;
            if (!slot) {
                continue;
            }
            engine::Transform& at = slot->transform();
            auto* requirement =
                at.childCount() > 0 ? at.GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
            // A unit at level 12 sees a skill taught at 15 as locked, with the number 15 on it;
            // the button stays disabled from the first pass.
            if (unit.level < level) {
                slot->SetSprite(partySkillSlotLockedSprite);
                if (requirement) {
                    requirement->SetText(Number(level));
                    requirement->gameObject().SetActive(true);
                }
                continue;
            }
            if (auto* button = slot->GetComponent<engine::Button>()) {
                button->SetInteractable(true);
            }
            // The name matters: SkillSlotPressed finds this child by it to change the tint.
            engine::GameObject& icon = *engine::GameObject::Create("ICON", &at);
            icon.AddComponent<engine::RectTransform>();
            auto* image = icon.AddComponent<engine::Image>();
            // Lets presses pass through the icon to the slot's button beneath it.
            image->SetRaycastTarget(false);
            image->SetSprite(VelkCache::GetSkillIconSprite(skill));
            image->SetNativeSize();
            icon.transform().SetLocalPosition({-4, 4, 1});
            icon.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
            const bool equipped = unit.HasSkillEquipped(skill);
            if (equipped) {
                slot->SetSprite(partySkillSlotEquippedSprite);
            }
            image->SetColor(equipped ? engine::Color::White() : kDimmed);
            if (requirement) {
                requirement->gameObject().SetActive(false);
            }
        }
    }
}

// Toggles a skill on the live unit and then shows its details. The details also appear when the
// change is refused, so a player can read about a skill that can't be added or removed at the
// moment.
void VelkZarnPad::SkillSlotPressed(int index) {
    MenuSounds::Play("OLD-CURSOR", 0);
    if (index < 0 || index >= static_cast<int>(partySkillSlotIndexToSkillID.size()) || !SelectedInParty()) {
        return;
    }
    ZarnPadMotion::Show(partySkillElementDisplay);
    const int skill = partySkillSlotIndexToSkillID[index];
    Unit& unit = *LiveParty()[static_cast<std::size_t>(partySelectedSlotIndex)];
    engine::Image* slot = skillSlots[index].get();
    engine::Transform* iconAt = slot ? slot->transform().Find("ICON") : nullptr;
    auto* icon = iconAt ? iconAt->gameObject().GetComponent<engine::Image>() : nullptr;
    const int count = unit.countRealSkills();
    const bool equipped = unit.HasSkillEquipped(skill);
    // The last equipped skill can't be taken off, so a unit always keeps at least one through this
    // page.
    if (equipped && count < 2) {
        MenuSounds::Play("OLD-ERROR", 0);
    } else if (equipped) {
        MenuSounds::Play("OLD-BUBBLE", 0);
        unit.UnequipSkill(skill);
        if (slot) {
            slot->SetSprite(partySkillSlotEmptySprite);
        }
        if (icon) {
            icon->SetColor(kDimmed);
        }
    } else if (count < Unit::skillSlots) {
        // Reached with a free place only; once count equals Unit::skillSlots, the last branch
        // plays the error sound and the unit stays unchanged.
        MenuSounds::Play("Select", 0);
        unit.EquipSkill(skill);
        if (slot) {
            slot->SetSprite(partySkillSlotEquippedSprite);
        }
        if (icon) {
            icon->SetColor(engine::Color::White());
        }
    } else {
        MenuSounds::Play("OLD-ERROR", 0);
    }
    const SkillDatabase::Entry entry = SkillDatabase::get(skill);
    // An id the database doesn't know leaves the previous details in place, although the equipping
    // above has already happened.
    if (!entry) {
        return;
    }
    SetText(partySkillNameLabel, engine::Utf8::ToUpper(entry->getName()));
    SetText(partySkillDescriptionLabel, entry->getDescription());
    SetText(partySkillCostLabel,
            "<color=#ffff00>" + GameStrings::Get(kTexts, kCostLine) + "</color> " + Number(entry->cost) + " ST");
    ShowElement(partySkillElementDisplay.get(), entry->element);
}

void VelkZarnPad::PartyInfoButtonPressed() {
    if (swapBlock || PartyBoxOpen()) {
        return;
    }
    // Unlike the skills button, this one answers a missing selection with an error sound.
    if (!SelectedInParty()) {
        MenuSounds::Play("OLD-ERROR", 0);
        return;
    }
    Hide(partyBlackWindow);
    MenuSounds::Play("Open", 0);
    SetSidebarEach({0, 0, -1, 0});
    ZarnPadMotion::Show(partyInfoBox);
    // Runs before the fields are filled but after the check above, since it indexes the slots with
    // the selection.
    LiftSelectedSlot();
    FillPartyInfo(*LiveParty()[static_cast<std::size_t>(partySelectedSlotIndex)]);
}

// Shows the unit's current stats, where the catalogue's info page shows the species' growth
// values. Without species data only the element and rareness are blank; the rest comes from the
// unit.
void VelkZarnPad::FillPartyInfo(const Unit& unit) {
    const std::string name = engine::Utf8::ToUpper(unit.name);
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    SetText(partyInfoNameLabel, name);
    SetText(partyInfoNameExpLabel, name);
    SetText(partyInfoElementLabel, species ? species->element : "");
    SetText(partyInfoRarenessLabel, species ? GameStrings::Get("misc/rareness", species->rareness) : "");
    SetText(partyInfoHPLabel, Number(unit.maxHP));
    SetText(partyInfoSTALabel, Number(unit.maxMP));
    SetText(partyInfoATKLabel, Number(unit.attack));
    SetText(partyInfoDEFLabel, Number(unit.defense));
    SetText(partyInfoSPDLabel, engine::NumberText::FormatFloat(unit.speed));
    SetText(partyInfoLevelLabel, kLevelPrefix + Number(unit.level));
    SetText(partyInfoExpLabel, "<color=#1fd7ff>EXP</color> " + Number(unit.exp) + "/" + Number(unit.nextEXP));
    FillBar(partyInfoExpBar.get(), unit.exp, unit.nextEXP, false);
}

// Shared way out of the skills and info boxes, the two that lift a slot. It replaces a lift still
// under way with the move back to the stored place, and the reload makes the hidden slots visible
// again.
void VelkZarnPad::CloseSkillsOrInfoBox(engine::RectTransform& box) {
    box.gameObject().SetActive(false);
    engine::Tweens::Kill(kInfoSlotMoveId);
    if (SelectedInParty() && partySlots[partySelectedSlotIndex]) {
        engine::Tweens::Play(engine::TransformTweens::LocalMove(partySlots[partySelectedSlotIndex]->transform(),
                                                                partyInfoSlotOriginalLocation, kBoxSlotSeconds, true))
            ->SetId(kInfoSlotMoveId);
    }
    ReloadPartySlots();
    SetSidebarEach({1, 1, 1, 1});
    ShowPartyBlackWindow();
}

void VelkZarnPad::PartyReleaseButtonPressed() {
    if (swapBlock || PartyBoxOpen()) {
        return;
    }
    // Refuses to release the only unit, so the party can't be emptied from here. The size is
    // tested before the box opens, not again on Yes.
    if (PartySize() > 1 && SelectedInParty()) {
        MenuSounds::Play("OLD-SELECT", 0);
        SetSidebarEach({0, 0, 0, -1});
        ZarnPadMotion::Show(partyReleaseBox);
        Hide(partyBlackWindow);
        // The cursor starts on No, so a confirm pressed straight away keeps the unit.
        PlaceCursor("party_release_no");
    } else {
        MenuSounds::Play("OLD-ERROR", 0);
    }
}

void VelkZarnPad::PartyReleaseYesButton() {
    MenuSounds::Play("OFFICIAL-NOTIFICATION", 0);
    if (SelectedInParty()) {
        // The units behind the released one move up: with slot 2 of five released, the unit from
        // slot 3 is now in slot 2 and the last slot goes empty.
        LiveParty().erase(LiveParty().begin() + partySelectedSlotIndex);
    }
    const int n = PartySize();
    // Worked out from the new size: going from two units to one turns off swap and release.
    SetSidebarEach({n > 1, 1, 1, n > 1});
    // Has to come before PartySlotPressed below, which returns at once while a box is open and
    // would leave the old index selected.
    Hide(partyReleaseBox);
    ReloadPartySlots();
    PartySlotPressed(0);
    ShowPartyBlackWindow();
    KeyCursor::Clear();
}

// Leaves party and selection untouched. Enabling all four buttons restores the earlier state,
// since the box opens only with two or more units.
void VelkZarnPad::PartyReleaseNoButton() {
    MenuSounds::Play("OLD-CURSOR", 0);
    SetSidebarEach({1, 1, 1, 1});
    Hide(partyReleaseBox);
    ShowPartyBlackWindow();
    KeyCursor::Clear();
}

// Closes one layer of the party page, a pending swap or an open box, and returns true. False means
// there was nothing to close, so the caller may go on to leave the page.
bool VelkZarnPad::ExitPartyLayer() {
    const bool swapPending = partySwappingIndex != -1;
    if (!Shown(partySubMenu) || !(swapPending || PartyBoxOpen())) {
        return false;
    }
    MenuSounds::Play("Back", 0);
    // Checked first and closed on its own, so one press cancels the swap and nothing else.
    if (swapPending) {
        CancelPendingSwap();
        return true;
    }
    if (Shown(partyInfoBox)) {
        CloseSkillsOrInfoBox(*partyInfoBox);
        // Returns without clearing the key cursor, unlike the other two boxes; for the keys,
        // NavigateCancel has already done so when the cursor was on the info button.
        return true;
    }
    if (Shown(partySkillsBox)) {
        CloseSkillsOrInfoBox(*partySkillsBox);
    } else {
        // The release box lifts no slot, so closing it needs neither a move back nor a reload.
        SetSidebarEach({1, 1, 1, 1});
        Hide(partyReleaseBox);
        ShowPartyBlackWindow();
    }
    KeyCursor::Clear();
    return true;
}
