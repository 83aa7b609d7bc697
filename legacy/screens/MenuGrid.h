// The picture grid of the older database and storage screens: one slot per species or stored unit, each
// with its first idle frame, and a pulsing frame with a hand on the chosen slot.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class MenuGrid {
public:
    static constexpr const char* kPictureTemplate = "DatabaseSprite";
    static constexpr const char* kSelectorTemplate = "DatabaseSelector";
    static constexpr const char* kHandTemplate = "DatabaseHandCursor";

    // Carries the grid layout; the slots are its children.
    engine::Ref<engine::GameObject> scrollGrid;
    std::vector<engine::Ref<engine::GameObject>> slots;
    int selectedIndex = -1;
    engine::Ref<engine::GameObject> selector;
    engine::Ref<engine::GameObject> handCursor;

    // A new slot from `slotTemplate` at the end of the grid, with its picture child; null when the template
    // is missing.
    engine::GameObject* AddSlot(const std::string& slotTemplate);
    // The picture child shows the species' first idle frame; hidden when the species has none.
    static void ShowSpecies(engine::GameObject& picture, const std::string& name);
    static engine::GameObject* Picture(engine::GameObject& slot);

    void SelectSlot(engine::GameObject& slot);
    void UnselectAllSlots();
    // The grid rule of a press: another slot than the chosen one becomes the chosen one (true); a press
    // on the chosen slot changes nothing (false).
    bool Press(engine::GameObject& slot);
    // Takes slot `index` out of the grid and destroys it; then the one before it (or the first) is chosen,
    // or none when no slot is left.
    void RemoveSlot(int index);
    // Highlights the chosen slot again, when there is one.
    void Reselect();

    int IndexOf(const engine::GameObject* slot) const;
    engine::GameObject* Slot(int index) const;

private:
    void Layout();
};
