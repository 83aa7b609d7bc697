/*
 * Hands each frame's outcome on to the battle screen controller, and does nothing with it when no
 * controller is set.
 */
#include "legacy/battle/BattleStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"

// Only the address of the party is kept, so the party must outlive this frame's use of it; the
// participation table is copied.
void PostBattle::Load(const Party& shown, const std::map<std::shared_ptr<Unit>, std::vector<int>>& participation) {
    party = &shown;
    participationTable = participation;
}

void PostBattle::Continue() {
    if (battleScreenController) {
        battleScreenController->LeaveBattle(false);
    }
}

void ChipSelector::Choose(int chip) {
    if (battleScreenController) {
        battleScreenController->chipSelectorChipChosen(chip);
    }
}

void ChipSelector::Close() {
    if (battleScreenController) {
        battleScreenController->chipSelectorCloseButtonPressed();
    }
}

void CaptureDrive::Load(std::shared_ptr<MonsterData> data, float barTarget) {
    monsterData = std::move(data);
    target = barTarget;
    if (engine::Transform* title = transform().Find("Title")) {
        if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(&title->gameObject())) {
            // With kFull at 100, a target of 100 reads as captured and 99.5 as escaped. Done
            // applies the same test, so the text and the report agree.
            label->SetText(target >= kFull ? "CAPTURED!" : "ESCAPED!");
        }
    }
}

void CaptureDrive::Done() {
    if (!battleScreenController) {
        return;
    }
    target >= kFull ? battleScreenController->captureDriveSucceeded() : battleScreenController->captureDriveFailed();
}
