/*
 * Start takes a snapshot of the owned items and works out the page count, and Refresh fills the
 * slots from the current page. Presses arrive through the handler that Start sets on the slots and
 * buttons, and are told apart by the object pressed. The arrows change page and refresh; a slot or
 * the back button only notifies the battle screen.
 */
#include "legacy/battle/ItemSelector.h"

#include "core/model/Inventory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

void Write(engine::GameObject* object, const std::string& text) {
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(object)) {
        label->SetText(text);
    }
}

// The label and icon lists may be shorter than slots; a missing entry gives null, which the
// callers skip.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void Handle(const engine::Ref<engine::GameObject>& object, SpriteButtonHandler* handler) {
    if (auto* button = object ? object->GetComponent<SpriteButton>() : nullptr) {
        button->handler = handler;
    }
}

} // namespace

void ItemSelector::Start() {
    for (const auto* button : {&backButton, &rightArrowButton, &leftArrowButton}) {
        Handle(*button, this);
    }
    itemsToShow.clear();
    for (InventoryEntry& item : Inventory::items()) {
        if (item.amount() > 0) {
            // The loop variable has to be a reference: the pointer kept here must lead to the
            // inventory's entry, not to a copy that ends with the loop.
            itemsToShow.push_back(&item);
        }
    }
    for (const auto& slot : slots) {
        Handle(slot, this);
    }
    const int count = static_cast<int>(itemsToShow.size());
    // Rounds up to whole pages: 12 items give 2, 13 give 2 + 1 = 3, and none give 0.
    pages = count / kPageSize + (count % kPageSize > 0 ? 1 : 0);
    Refresh();
}

void ItemSelector::Refresh() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slot 2 on page 1 shows entry 1 * 6 + 2 = 8. Slots past the end of the list are hidden
        // with their labels and icon.
        const std::size_t entry = static_cast<std::size_t>(page * kPageSize) + i;
        const bool shown = entry < itemsToShow.size();
        for (engine::GameObject* object :
             {slots[i].get(), At(nameLabels, i), At(descriptionLabels, i), At(amountLabels, i), At(icons, i)}) {
            if (object) {
                object->SetActive(shown);
            }
        }
        if (!shown) {
            continue;
        }
        InventoryEntry& item = *itemsToShow[entry];
        Write(At(nameLabels, i), item.name());
        Write(At(descriptionLabels, i), item.description());
        Write(At(amountLabels, i), std::string("x").append(std::to_string(item.amount())));
        if (engine::GameObject* icon = At(icons, i)) {
            if (auto* picture = icon->GetComponent<engine::SpriteRenderer>()) {
                picture->SetSprite(item.iconSprite());
            }
        }
    }
    Write(pageLabel.get(), std::to_string(page + 1) + " / " + std::to_string(pages));
}

void ItemSelector::spriteButtonPressed(SpriteButton& button) {
    engine::GameObject* pressed = &button.gameObject();
    if (pressed == backButton.get()) {
        if (battleScreenController) {
            battleScreenController->itemSelectorCloseButtonPressed();
        }
        return;
    }
    if (pressed == leftArrowButton.get()) {
        if (page > 0) {
            --page;
            Refresh();
        }
        return;
    }
    if (pressed == rightArrowButton.get()) {
        // With no items pages is 0, so the comparison with -1 fails and the page stays at 0.
        if (page < pages - 1) {
            ++page;
            Refresh();
        }
        return;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].get() != pressed) {
            continue;
        }
        const std::size_t entry = static_cast<std::size_t>(page * kPageSize) + i;
        // Nothing of the selector is used after this call, which matters because the battle screen
        // destroys it.
        if (entry < itemsToShow.size() && battleScreenController) {
            battleScreenController->itemSelectorChoseItem(*itemsToShow[entry]);
        }
        return;
    }
}
