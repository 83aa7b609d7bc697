// The column of six party slots of the older backpack, party, storage-deposit and skill screens: slot i
// shows unit i (face, name, level, hp, mp and their bars), a hand marks the chosen slot. The screens differ
// in small ways (kind): which slots take touches, whether the faces are replaced on a reload, and the look
// of the storage box's deposit slots.
#pragma once

#include "core/model/Party.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetButton.h"

#include <memory>
#include <vector>

class MenuPartySlots {
public:
    enum class Kind { Backpack, Party, Deposit, Skill };
    // The children a slot shows for a unit and hides when it is empty.
    static constexpr const char* kShownChildren[] = {"Name",   "HP",    "MP",           "HPBar",       "MPBar",
                                                     "EXPBar", "Level", "HPBarOverlay", "MPBarOverlay"};
    static constexpr const char* kFace = "FACE";

    explicit MenuPartySlots(Kind kindOfScreen) : kind(kindOfScreen) {}

    Kind kind;
    std::vector<engine::Ref<engine::GameObject>> slots;
    std::shared_ptr<engine::Sprite> emptySlotSprite;
    std::shared_ptr<engine::Sprite> normalSlotSprite;
    std::shared_ptr<engine::Sprite> selectedSlotSprite;
    // Carries a HandCursor.
    engine::Ref<engine::GameObject> partyHandCursor;

    // Fills every slot from `party` (none reads as an empty party).
    void Load(const Party* party);
    // The click lists of the first `count` slots call `press` with the slot; wiring again replaces the
    // earlier callback, so a reload never makes a press count twice.
    template <class T> void Wire(int count, T& screen, void (T::*press)(engine::GameObject*)) {
        for (int i = 0; i < count && i < static_cast<int>(slots.size()); ++i) {
            if (engine::WidgetButton* button = Button(i)) {
                button->onClick().RemoveAllListeners();
                button->onClick().AddListener(screen, press, slots[static_cast<std::size_t>(i)].get());
            }
        }
    }
    // Marks the slot: the selected picture and the hand beside it.
    void SelectSlot(engine::GameObject& slot);
    // Marks slot 0 when the party has a unit there; an empty party marks none.
    void SelectFirstSlot(const Party* party);
    // Hides the hand and gives every slot the look of a filled or an empty slot.
    void UnselectAllSlots(const Party* party);
    // The touch areas of every slot, or of the filled ones only.
    void SetTouch(bool on);
    void EnableFilledOnly(const Party* party);

    int IndexOf(const engine::GameObject* slot) const;
    engine::GameObject* Slot(int index) const;
    engine::WidgetButton* Button(int index) const;
    static int Size(const Party* party) { return party ? static_cast<int>(party->units.size()) : 0; }

private:
    void FillSlot(engine::GameObject& slot, const Unit& unit);
    void EmptySlot(engine::GameObject& slot);
    static void SetSlotTouch(engine::GameObject& slot, bool on);
};
