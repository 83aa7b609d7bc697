/*
 * Draws a party into a set of existing slot objects and controls which of them can be touched and
 * which one is highlighted. Load walks the slots, not the units, and sends each to FillSlot or
 * EmptySlot, so slots past the end of the party are drawn empty. The kind selects the differences
 * between screens: how faces are made, whether touch is switched and whether the normal look is
 * restored. Selecting moves one shared hand to a slot; unselecting hides it and works out each
 * slot's sprite again from the party size.
 */
#include "legacy/screens/MenuPartySlots.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/HandCursor.h"

#include <string>

namespace {

// Where the hand sits on the marked slot.
constexpr engine::Vector3 kHandAt{-170.0f, 50.0f, 0.0f};
constexpr engine::Vector3 kFaceAt{-95.0f, -15.0f, 0.0f};
constexpr float kFaceScale = 0.81f;
// The backpack's faces sit at this depth; elsewhere one above the slot.
constexpr int kBackpackFaceDepth = 22;

// Returns null when the slot has no such child. SetLabel and SetFill rely on this to skip parts
// that a slot layout does not have.
engine::GameObject* Child(engine::GameObject& slot, const char* name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

void SetLabel(engine::GameObject& slot, const char* name, std::string text) {
    if (engine::GameObject* child = Child(slot, name)) {
        if (auto* label = child->GetComponent<engine::WidgetLabel>()) {
            label->SetText(std::move(text));
        }
    }
}

void SetFill(engine::GameObject& slot, const char* name, float fill) {
    if (engine::GameObject* child = Child(slot, name)) {
        if (auto* bar = child->GetComponent<engine::WidgetSprite>()) {
            bar->SetFillAmount(fill);
        }
    }
}

} // namespace

// With six slots and a party of two, slots 0 and 1 are filled and 2 to 5 emptied. The party is
// dereferenced just for indexes below Size(party), so Size has to give 0 for a null party.
void MenuPartySlots::Load(const Party* party) {
    const int size = Size(party);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::GameObject* slot = Slot(i);
        if (!slot) {
            continue;
        }
        if (kind != Kind::Backpack) {
            // The face of the previous load goes first, also on slots that end up empty; otherwise
            // an old face would stay there or lie under the new one.
            if (engine::GameObject* face = Child(*slot, kFace)) {
                engine::GameObject::Destroy(face);
            }
        }
        if (kind == Kind::Skill) {
            engine::Log::Info("Loading " + std::to_string(i));
        }
        // A null unit inside the party's range is drawn as an empty slot.
        if (i < size && party->units[static_cast<std::size_t>(i)]) {
            FillSlot(*slot, *party->units[static_cast<std::size_t>(i)]);
        } else {
            EmptySlot(*slot);
        }
    }
}

void MenuPartySlots::FillSlot(engine::GameObject& slot, const Unit& unit) {
    const std::string name = engine::Utf8::ToUpper(unit.name);
    // Without species data or a face sprite the slot gets no picture, but its texts and bars are
    // still filled below.
    if (const auto data = Core::GetMonsterData(name)) {
        data->loadFace();
        if (data->faceSprite) {
            const bool backpack = kind == Kind::Backpack;
            engine::GameObject* face = engine::GameObject::Create(backpack ? "Face" : kFace, &slot.transform());
            face->transform().SetLocalPosition(kFaceAt);
            face->transform().SetLocalScale({kFaceScale, kFaceScale, 1.0f});
            auto* picture = face->AddComponent<engine::WidgetSprite>();
            const engine::Vector2 size = data->faceSprite->Size();
            picture->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            const auto* own = slot.GetComponent<engine::WidgetSprite>();
            // The addition belongs to the second branch alone: the backpack stays at 22, a slot at
            // depth 5 gives 6, and a slot without its own sprite gives 1.
            picture->SetDepth(backpack ? kBackpackFaceDepth : (own ? own->depth() : 0) + 1);
            picture->SetSprite(data->faceSprite);
        }
    }
    SetLabel(slot, "Name", name);
    SetLabel(slot, "HP", MenuScreen::OutOf(unit.hp, unit.maxHP));
    SetLabel(slot, "MP", MenuScreen::OutOf(unit.mp, unit.maxMP));
    SetLabel(slot, "Level", std::to_string(unit.level));
    SetFill(slot, "HPBar", MenuScreen::Fraction(static_cast<float>(unit.hp), static_cast<float>(unit.maxHP)));
    SetFill(slot, "MPBar", MenuScreen::Fraction(static_cast<float>(unit.mp), static_cast<float>(unit.maxMP)));
    SetFill(slot, "EXPBar", MenuScreen::Fraction(static_cast<float>(unit.exp), static_cast<float>(unit.nextEXP)));
    if (kind == Kind::Party || kind == Kind::Deposit) {
        // Undoes the switch-off in EmptySlot when a slot that was empty receives a unit.
        SetSlotTouch(slot, true);
    }
    // A deposit slot can go from empty to filled between loads, so everything EmptySlot hid or
    // replaced is put back here: the children, the slot's sprite and the button's sprites.
    if (kind == Kind::Deposit) {
        for (const char* name : kShownChildren) {
            if (engine::GameObject* child = Child(slot, name)) {
                child->SetActive(true);
            }
        }
        if (auto* widget = slot.GetComponent<engine::WidgetSprite>()) {
            widget->SetSprite(normalSlotSprite);
        }
        if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
            // The button holds state sprites of its own, so changing the widget alone would leave
            // it with the empty look for its normal state.
            button->SetNormalSprite(normalSlotSprite);
            button->SetDisabledSprite(emptySlotSprite);
        }
    }
}

// The children are hidden, not destroyed, so a later fill can show them again. FillSlot adds no
// click listener, so a slot that was emptied needs its listener wired again by whoever owns the
// screen.
void MenuPartySlots::EmptySlot(engine::GameObject& slot) {
    for (const char* name : kShownChildren) {
        if (engine::GameObject* child = Child(slot, name)) {
            child->SetActive(false);
        }
    }
    if (auto* widget = slot.GetComponent<engine::WidgetSprite>()) {
        widget->SetSprite(emptySlotSprite);
    }
    if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
        button->SetNormalSprite(emptySlotSprite);
        button->SetDisabledSprite(emptySlotSprite);
        // An empty slot reacts to nothing, whatever a earlier fill had wired.
        button->onClick().RemoveAllListeners();
    }
    if (kind == Kind::Party || kind == Kind::Deposit) {
        SetSlotTouch(slot, false);
    }
}

// Does not restore the slot chosen before; call UnselectAllSlots first when the choice moves, or
// two slots keep the selected sprite.
void MenuPartySlots::SelectSlot(engine::GameObject& slot) {
    if (auto* button = slot.GetComponent<engine::WidgetButton>()) {
        button->SetNormalSprite(selectedSlotSprite);
    }
    if (engine::GameObject* hand = partyHandCursor.get()) {
        hand->SetActive(true);
        hand->transform().SetParent(&slot.transform(), false);
        // Set after the change of parent, so the hand has the same offset on whichever slot it
        // joins.
        hand->transform().SetLocalPosition(kHandAt);
        if (auto* cursor = hand->GetComponent<HandCursor>()) {
            cursor->Reset();
        }
    }
}

void MenuPartySlots::SelectFirstSlot(const Party* party) {
    // Tests the party size and not just the slot, because slot 0 exists even when the party is
    // empty.
    engine::GameObject* first = Size(party) > 0 ? Slot(0) : nullptr;
    if (first) {
        SelectSlot(*first);
    }
}

// Needs the party as it is now, since the size alone decides between the normal and the empty
// look. After a party shrinks from 4 to 3, slot 3 gets the empty sprites and, on party and deposit
// screens, loses its touch.
void MenuPartySlots::UnselectAllSlots(const Party* party) {
    if (partyHandCursor) {
        partyHandCursor->SetActive(false);
    }
    const int size = Size(party);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::GameObject* slot = Slot(i);
        engine::WidgetButton* button = Button(i);
        if (!slot || !button) {
            continue;
        }
        if (i < size) {
            button->SetNormalSprite(normalSlotSprite);
        } else {
            button->SetNormalSprite(emptySlotSprite);
            button->SetDisabledSprite(emptySlotSprite);
        }
        if (kind == Kind::Party || kind == Kind::Deposit) {
            // This also ends an earlier SetTouch(false) for the filled slots.
            SetSlotTouch(*slot, i < size);
        }
    }
}

// Treats filled and empty slots alike, so switching on reaches empty slots too; EnableFilledOnly
// switches on just those below the party size.
void MenuPartySlots::SetTouch(bool on) {
    for (const auto& slot : slots) {
        if (slot) {
            SetSlotTouch(*slot, on);
        }
    }
}

// Applies to every kind, unlike the touch handling in UnselectAllSlots, and leaves sprites and
// hand alone.
void MenuPartySlots::EnableFilledOnly(const Party* party) {
    const int size = Size(party);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (engine::GameObject* slot = Slot(i)) {
            SetSlotTouch(*slot, i < size);
        }
    }
}

int MenuPartySlots::IndexOf(const engine::GameObject* slot) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slot && slots[i].get() == slot) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives null both for an index out of range and for an empty ref, so callers test the result
// instead of the index.
engine::GameObject* MenuPartySlots::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)].get()
                                                                : nullptr;
}

engine::WidgetButton* MenuPartySlots::Button(int index) const {
    engine::GameObject* slot = Slot(index);
    return slot ? slot->GetComponent<engine::WidgetButton>() : nullptr;
}

// Switches input alone; the slot's look stays as it is, and a slot without a touch area is left
// unchanged.
void MenuPartySlots::SetSlotTouch(engine::GameObject& slot, bool on) {
    if (auto* area = slot.GetComponent<engine::TouchArea>()) {
        area->SetEnabled(on);
    }
}
