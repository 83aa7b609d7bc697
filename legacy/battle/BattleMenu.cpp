/*
 * Passes taps on the three battle buttons to the battle controller. Start makes this menu the
 * handler of each button, the press callback tells them apart by game object, and SetEnabled
 * switches their touch areas together.
 */
#include "legacy/battle/BattleMenu.h"

#include "engine/widgets/TouchArea.h"
#include "legacy/battle/BattleScreenReports.h"

void BattleMenu::Start() {
    isEnabled = true;
    for (engine::GameObject* button : {partyButton.get(), itemsButton.get(), runButton.get()}) {
        // A button that is unset or has no SpriteButton is skipped, so a partial menu still works.
        if (auto* sprite = button ? button->GetComponent<SpriteButton>() : nullptr) {
            sprite->handler = this;
        }
    }
}

void BattleMenu::spriteButtonPressed(SpriteButton& button) {
    if (!battleScreenController) {
        return;
    }
    const engine::GameObject* pressed = &button.gameObject();
    if (pressed == partyButton.get()) {
        battleScreenController->partyButtonPressed();
    } else if (pressed == itemsButton.get()) {
        battleScreenController->itemsButtonPressed();
    } else if (pressed == runButton.get()) {
        battleScreenController->runButtonPressed();
    }
}

void BattleMenu::SetEnabled(bool enabled) {
    // Kept as a record; the touch areas are what blocks the taps.
    isEnabled = enabled;
    for (engine::GameObject* button : {partyButton.get(), itemsButton.get(), runButton.get()}) {
        if (auto* area = button ? button->GetComponent<engine::TouchArea>() : nullptr) {
            area->SetEnabled(enabled);
        }
    }
}
