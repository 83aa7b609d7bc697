/*
 * Shows the skills of one party unit at a time and lets the player switch them on and off in
 * place. Choosing a party slot sets the unit and calls LoadSkillBox, which rebuilds each skill
 * slot from two lists: what the species can learn, and what the unit's level has opened. A slot's
 * position is its index into the first list, and presses rely on that same order. Each press that
 * changes the unit's skills ends in another LoadSkillBox, so the slots are redrawn from the unit
 * and not patched one by one.
 */
#include "legacy/screens/SkillScreenController.h"

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/state/Core.h"

#include <algorithm>

namespace {

constexpr engine::Vector3 kIconAt{2.0f, -2.0f, 0.0f};
constexpr float kIconScale = 0.86f;
constexpr int kIconDepth = 35;

// Gives null when no save is loaded. The pointer leads into the current save, so callers fetch it
// afresh instead of keeping it.
Party* LiveParty() {
    return VelkSaveData::current ? &VelkSaveData::current->playerParty : nullptr;
}

// Destroys every direct child of `slot` named `name`.
void DestroyChildren(engine::GameObject& slot, const char* name) {
    // Works on a copy of the child list, so that destroying a child cannot disturb the loop.
    const std::vector<engine::Transform*> children = slot.transform().children();
    for (engine::Transform* child : children) {
        if (child->gameObject().name() == name) {
            engine::GameObject::Destroy(&child->gameObject());
        }
    }
}

} // namespace

// The party slots are loaded and wired before the first is chosen, since the choice marks a slot
// as selected. It goes through SlotPressed like a tap: the selected index starts at -1, so index 0
// is not mistaken for a repeat.
void SkillScreenController::Start() {
    SetText(bottomBarLabel, Core::getLine("SKILLSCREEN", 0));
    const Party* party = LiveParty();
    partySlots.Load(party);
    partySlots.Wire(static_cast<int>(partySlots.slots.size()), *this, &SkillScreenController::SlotPressed);
    if (MenuPartySlots::Size(party) > 0) {
        SlotPressed(partySlots.Slot(0));
    }
    for (const auto& slot : skillSlots) {
        if (auto* button = slot ? slot->GetComponent<engine::WidgetButton>() : nullptr) {
            button->onClick().AddListener(*this, &SkillScreenController::SkillSlotPressed, slot.get());
        }
    }
    if (exitButton) {
        exitButton->onClick().AddListener(*this, &SkillScreenController::ExitButtonPressed);
    }
}

void SkillScreenController::SlotPressed(engine::GameObject* slot) {
    const Party* party = LiveParty();
    const int index = partySlots.IndexOf(slot);
    // Unknown slots, slots past the party's end and the slot already chosen are ignored. The size
    // test must also turn away a null party, which is dereferenced below.
    if (index < 0 || index >= MenuPartySlots::Size(party) || index == selectedPartySlotIndex) {
        return;
    }
    selectedPartySlotIndex = index;
    SetText(bottomBarLabel, Core::getLine("SKILLSCREEN", 0));
    selectedUnit = party->units[static_cast<std::size_t>(index)];
    // All marks are cleared first so that just one slot looks selected.
    partySlots.UnselectAllSlots(party);
    partySlots.SelectSlot(*slot);
    LoadSkillBox();
}

bool SkillScreenController::Unlocked(int id) const {
    return std::find(allUnlockedSkills.begin(), allUnlockedSkills.end(), id) != allUnlockedSkills.end();
}

// Redraws in passes: plain sprite and enabled button for each slot, then old icons away, then
// icon, lock and highlight from the unit. Without a unit it stops after the first pass.
void SkillScreenController::LoadSkillBox() {
    for (const auto& slot : skillSlots) {
        if (slot) {
            DeactivateSkillSlot(*slot);
            EnableSkillSlot(*slot);
        }
    }
    if (!selectedUnit) {
        return;
    }
    // The same query is asked twice, at level 99 for the whole tree and at the unit's own level
    // for the opened part. A skill in the first list but not the second is shown locked.
    allPossibleSkills = SkillTreeDatabase::getSkillsForMonster(selectedUnit->name, kTreeLevel, 0);
    allUnlockedSkills = SkillTreeDatabase::getSkillsForMonster(selectedUnit->name, selectedUnit->level, 0);
    for (const auto& slot : skillSlots) {
        if (slot) {
            // PutSkillSprite creates a new child each time, so without this step icons would pile
            // up with each redraw.
            RemoveSkillSprite(*slot);
        }
    }
    for (std::size_t i = 0; i < skillSlots.size(); ++i) {
        engine::GameObject* slot = skillSlots[i].get();
        if (!slot) {
            continue;
        }
        // With seven skills, for example, the slots from index 7 on lose any old lock badge and
        // have their buttons switched off.
        if (i >= allPossibleSkills.size()) {
            UnlockSkillSlot(*slot);
            DisableSkillSlot(*slot);
            continue;
        }
        const int id = allPossibleSkills[i];
        // An id without a database entry gets no icon, but is still shown as locked, open or
        // equipped.
        if (const SkillDatabase::Entry skill = SkillDatabase::get(id)) {
            PutSkillSprite(*slot, skill->iconSprite());
        }
        if (Unlocked(id)) {
            UnlockSkillSlot(*slot);
            if (selectedUnit->HasSkillEquipped(id)) {
                ActivateSkillSlot(*slot);
            }
        } else {
            // A reload would otherwise stack a second badge on a slot that has one.
            UnlockSkillSlot(*slot);
            LockSkillSlot(*slot, SkillTreeDatabase::getLevelForMonsterToLearnSkill(selectedUnit->name, id));
        }
    }
}

// Toggles a skill in the unit's own list. The description is written before the lock test, so a
// locked skill can be read but not equipped.
void SkillScreenController::SkillSlotPressed(engine::GameObject* slot) {
    const auto found = std::find(skillSlots.begin(), skillSlots.end(), slot);
    if (!slot || found == skillSlots.end() || !selectedUnit) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - skillSlots.begin());
    if (index >= allPossibleSkills.size()) {
        return;
    }
    const int id = allPossibleSkills[index];
    if (const SkillDatabase::Entry skill = SkillDatabase::get(id)) {
        SetText(bottomBarLabel, "[FFFF00]" + skill->getName() + "[-]: " + skill->getDescription());
    }
    if (!Unlocked(id)) {
        return;
    }
    auto& skills = selectedUnit->skills;
    const auto held = std::find(skills.begin(), skills.end(), id);
    if (held != skills.end()) {
        // Positions below 1 are empty and do not count. With {12, 0, 7, 0} the count is 2, so 7
        // can go, leaving {12, 0, 0, 0}; now the count is 1 and 12 stays. Equipping 9 next fills
        // the first empty position: {12, 9, 0, 0}.
        const auto equipped = std::count_if(skills.begin(), skills.end(), [](int skill) { return skill >= 1; });
        // The last skill stays.
        if (equipped < 2) {
            return;
        }
        *held = 0;
    } else {
        const auto empty = std::find_if(skills.begin(), skills.end(), [](int skill) { return skill < 1; });
        // With no empty position the press changes nothing; another skill has to be removed first.
        if (empty == skills.end()) {
            return;
        }
        *empty = id;
    }
    LoadSkillBox();
}

void SkillScreenController::ExitButtonPressed() {
    RunCloseDelegate();
}

void SkillScreenController::ActivateSkillSlot(engine::GameObject& slot) {
    if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
        // Normal and disabled sprite are set together, so the highlight looks the same whether or
        // not the button is enabled.
        button->SetNormalSprite(activeSkillSlotSprite);
        button->SetDisabledSprite(activeSkillSlotSprite);
    }
}

void SkillScreenController::DeactivateSkillSlot(engine::GameObject& slot) {
    if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
        button->SetNormalSprite(normalSkillSlotSprite);
        button->SetDisabledSprite(normalSkillSlotSprite);
    }
}

void SkillScreenController::EnableSkillSlot(engine::GameObject& slot) {
    SetButtonOn(&slot, true);
}

void SkillScreenController::DisableSkillSlot(engine::GameObject& slot) {
    SetButtonOn(&slot, false);
}

void SkillScreenController::PutSkillSprite(engine::GameObject& slot, const std::shared_ptr<engine::Sprite>& icon) {
    engine::GameObject* child = engine::GameObject::Create(kSkillSprite, &slot.transform());
    child->transform().SetLocalPosition(kIconAt);
    child->transform().SetLocalScale({kIconScale, kIconScale, kIconScale});
    auto* widget = child->AddComponent<engine::WidgetSprite>();
    widget->SetDepth(kIconDepth);
    widget->SetSprite(icon);
    if (icon) {
        widget->SetSize(static_cast<int>(icon->Size().x), static_cast<int>(icon->Size().y));
    } else {
        // A missing icon leaves a hidden child, which RemoveSkillSprite still finds by name.
        child->SetActive(false);
    }
}

void SkillScreenController::RemoveSkillSprite(engine::GameObject& slot) {
    DestroyChildren(slot, kSkillSprite);
}

void SkillScreenController::LockSkillSlot(engine::GameObject& slot, int level) {
    engine::GameObject* lock = engine::Templates::Instantiate(kLockTemplate, &slot.transform());
    if (!lock) {
        return;
    }
    // UnlockSkillSlot finds badges by this name, so without it a badge could outlast its lock.
    lock->SetName(kLockTemplate);
    if (engine::Transform* label = lock->transform().Find("Lock/Label")) {
        if (auto* text = label->gameObject().GetComponent<engine::WidgetLabel>()) {
            // The colour code covers "LV" alone; "[-]" ends it before the number.
            text->SetText("[FFFF00]LV [-] " + std::to_string(level));
        }
    }
}

void SkillScreenController::UnlockSkillSlot(engine::GameObject& slot) {
    DestroyChildren(slot, kLockTemplate);
}
