/*
 * Shows a party in its slots and turns a press on one into a decision for the battle screen. The
 * owner sets the refs, the active index and any item first, then calls Load, which fills the slots
 * and marks the active one. Presses arrive in spriteButtonPressed: a replacement goes through a
 * confirmation box and then a short countdown in Update, while an item is applied at once or
 * refused with a prompt. Touches are switched off while either box is open and come back when it
 * closes without a decision.
 */
#include "legacy/battle/PartySelector.h"

#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/PartySelectorCursor.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/CroppedBar.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

constexpr int kFaceOrder = 505;
const engine::Vector3 kFaceAt{-102, -53, 0};
const engine::Vector3 kCursorOffset{-152, 41, 0};

// Gives null for an index outside the list, which Write and Show accept, so a template with fewer
// labels than slots still works.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

void Write(engine::GameObject* object, const std::string& text) {
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(object)) {
        label->SetText(text);
    }
}

void Show(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetBar(engine::GameObject& slot, const char* name, int value, int maximum) {
    if (engine::Transform* bar = slot.transform().Find(name)) {
        if (auto* progress = bar->gameObject().GetComponent<HorizontalBar>()) {
            // An empty bar when there is nothing to fill.
            progress->progress =
                maximum > 0 ? static_cast<int>(100.0f / static_cast<float>(maximum) * static_cast<float>(value)) : 0;
        }
    }
}

void SetTouch(engine::GameObject* object, bool enabled) {
    if (auto* touch = object ? object->GetComponent<engine::TouchArea>() : nullptr) {
        touch->SetEnabled(enabled);
    }
}

} // namespace

void PartySelector::Start() {
    if (auto* button = backButton ? backButton->GetComponent<SpriteButton>() : nullptr) {
        button->handler = this;
    }
}

// Keeps a pointer to the party, so the party must outlive the picker. currentActivePlayerUnitIndex
// has to be set before the call; at its default of -1 no slot is marked.
void PartySelector::Load(const Party& shown, int selectMode) {
    party = &shown;
    mode = selectMode;
    for (int i = 0; i < kSlots && i < static_cast<int>(slots.size()); ++i) {
        FillSlot(i);
    }
    SelectSlot(currentActivePlayerUnitIndex);
    if (mode == MODE_FORCE_SELECT_REPLACEMENT && backButton) {
        SetTouch(backButton.get(), false);
        if (auto* picture = backButton->GetComponent<engine::SpriteRenderer>()) {
            picture->SetColor({1, 1, 1, 0.35f});
        }
    }
}

// `index` must be inside `slots`, which Load's loop ensures. A filled slot gets a new Face child
// on each call, so this is meant to run once per slot.
void PartySelector::FillSlot(int index) {
    engine::GameObject& slot = *slots[static_cast<std::size_t>(index)];
    auto* picture = slot.GetComponent<engine::SpriteRenderer>();
    const bool filled = index < static_cast<int>(party->units.size());
    if (!filled) {
        SetTouch(&slot, false);
        if (picture) {
            picture->SetColor({1, 1, 1, 0.5f});
            picture->SetSprite(emptySlotSprite);
        }
        for (const auto* labels : {&nameLabels, &levelLabels, &hpLabels, &mpLabels}) {
            Show(At(*labels, index), false);
        }
        for (const char* bar : {"HPBar", "MPBar"}) {
            if (engine::Transform* found = slot.transform().Find(bar)) {
                found->gameObject().SetActive(false);
            }
        }
        return;
    }
    const Unit& unit = *party->units[static_cast<std::size_t>(index)];
    std::shared_ptr<engine::Sprite> face;
    if (const auto data = Core::GetMonsterData(unit.name)) {
        // The face is loaded on demand, so loadFace has to come before faceSprite is read. A
        // species without data leaves the face renderer without a sprite.
        data->loadFace();
        face = data->faceSprite;
    }
    engine::GameObject* faceObject = engine::GameObject::Create("Face", &slot.transform());
    faceObject->transform().SetLocalPosition(kFaceAt);
    faceObject->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    auto* facePicture = faceObject->AddComponent<engine::SpriteRenderer>();
    facePicture->SetSortingOrder(kFaceOrder);
    facePicture->SetSprite(face);
    Write(At(nameLabels, index), engine::Utf8::ToUpper(unit.name));
    Write(At(levelLabels, index), std::to_string(unit.level));
    Write(At(hpLabels, index), std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP));
    Write(At(mpLabels, index), std::to_string(unit.mp) + "/" + std::to_string(unit.maxMP));
    SetBar(slot, "HPBar", unit.hp, unit.maxHP);
    SetBar(slot, "MPBar", unit.mp, unit.maxMP);
    SetBar(slot, "EXPBar", unit.exp, unit.nextEXP);
    if (auto* button = slot.GetComponent<SpriteButton>()) {
        button->handler = this;
    }
}

void PartySelector::SelectSlot(int index) {
    // The cast turns a negative index into a huge number, so one comparison rejects both -1 and 6
    // or more, and the previous marking stays.
    if (static_cast<unsigned>(index) > 5u) {
        return;
    }
    const int filled = party ? static_cast<int>(party->units.size()) : 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        auto* picture = slots[static_cast<std::size_t>(i)]->GetComponent<engine::SpriteRenderer>();
        if (i == index) {
            if (picture) {
                picture->SetSprite(selectedSlotSprite);
            }
            if (cursor) {
                if (auto* sway = cursor->GetComponent<PartySelectorCursor>()) {
                    sway->Reset();
                }
                cursor->transform().SetPosition(slots[static_cast<std::size_t>(i)]->transform().position() +
                                                kCursorOffset);
            }
        } else if (picture) {
            // Every other slot is redrawn too, which clears the earlier mark without having to
            // remember where it was.
            picture->SetSprite(i < filled ? normalSlotSprite : emptySlotSprite);
        }
    }
}

// Enabling also reaches empty slots and the back button of a forced choice, both of which Load had
// switched off. spriteButtonPressed therefore checks the slot index and the mode again.
void PartySelector::SetTouches(bool enabled) {
    for (const auto& slot : slots) {
        SetTouch(slot.get(), enabled);
    }
    SetTouch(backButton.get(), enabled);
}

engine::Transform* PartySelector::BattleRoot() const {
    engine::GameObject* found = engine::GameObject::Find("BattleRoot");
    return found ? &found->transform() : nullptr;
}

void PartySelector::spriteButtonPressed(SpriteButton& button) {
    if (!battleScreenController || !party) {
        return;
    }
    if (&button.gameObject() == backButton.get()) {
        if (mode != MODE_FORCE_SELECT_REPLACEMENT) {
            battleScreenController->partySelectorCloseButtonPressed();
        }
        return;
    }
    int index = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (slots[static_cast<std::size_t>(i)].get() == &button.gameObject()) {
            index = i;
            break;
        }
    }
    if (index < 0 || index >= static_cast<int>(party->units.size())) {
        return;
    }
    // The party is const but holds pointers, so this is the real unit, and an item applied below
    // changes it for the battle as well.
    Unit& unit = *party->units[static_cast<std::size_t>(index)];
    if (mode != MODE_FREE_SELECT_ITEM) {
        // The active unit cannot replace itself and a fainted one cannot be summoned; such a press
        // is ignored without a message.
        if (index == currentActivePlayerUnitIndex || unit.hp <= 0) {
            return;
        }
        SelectSlot(index);
        engine::GameObject* box = engine::Templates::Instantiate(NewPartyConfirmationBox::kTemplate, BattleRoot());
        if (auto* confirmation = box ? box->GetComponent<NewPartyConfirmationBox>() : nullptr) {
            box->transform().SetLocalScale({1, 1, 1});
            confirmation->handler = this;
            confirmation->text = "Usar este velkling?";
            confirmationBox = engine::Ref<engine::GameObject>(box);
        }
        Disable();
        // The choice is stored before the player answers. Answering no leaves these two fields
        // set, which has no effect because Update acts on them only after delayTimer has been
        // started.
        summoningMonsterIndex = index;
        summoningMonster = true;
        return;
    }
    // A missing item and a unit that does not need it both fall through to the prompt, so nothing
    // is consumed in either case.
    if (itemBeingUsed && Core::doesUnitNeedItem(unit, *itemBeingUsed)) {
        itemBeingUsed->consume(1);
        Core::applyItemOnUnit(unit, *itemBeingUsed);
        // The battle screen destroys the picker after a decision, so nothing here should touch its
        // members after this call.
        battleScreenController->partySelectorAppliedItemOnUnit();
        return;
    }
    engine::GameObject* box = engine::Templates::Instantiate(GeneralPromptBox::kTemplate, BattleRoot());
    if (auto* prompt = box ? box->GetComponent<GeneralPromptBox>() : nullptr) {
        box->transform().SetLocalScale({1, 1, 1});
        prompt->Load("EL VELKLING NO NECESITA ESTE ITEM!");
        prompt->handler = this;
        generalPromptBox = engine::Ref<engine::GameObject>(box);
    }
    Disable();
}

void PartySelector::confirmationBoxClosed(NewPartyConfirmationBox& box, bool yes) {
    engine::GameObject::Destroy(&box.gameObject());
    confirmationBox = nullptr;
    if (!yes) {
        // Moves the mark from the refused slot back to the active unit before touches return.
        SelectSlot(currentActivePlayerUnitIndex);
        Enable();
        return;
    }
    // Touches stay off after a yes, so no second choice can be made before the next Update counts
    // this down to 0 and reports the unit.
    delayTimer = 1;
}

void PartySelector::Update() {
    if (delayTimer <= 0) {
        return;
    }
    --delayTimer;
    // Reached once per confirmation: at 0 the early return above stops later frames from reporting
    // the same unit again.
    if (delayTimer == 0 && summoningMonster && battleScreenController) {
        battleScreenController->partySelectorChoseUnitToSummon(summoningMonsterIndex);
    }
}

void PartySelector::generalPromptBoxCancelled(GeneralPromptBox& box) {
    if (generalPromptBox) {
        engine::GameObject::Destroy(generalPromptBox.get());
    }
    generalPromptBox = nullptr;
    // The picker stays open after a refused item, so the player can try another unit or go back.
    Enable();
}
