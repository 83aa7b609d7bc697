/*
 * Connects the picker's buttons to the player's stored chips and to the battle. Awake makes this
 * object the buttons' handler, Start writes the held amounts once, and a press on a chip takes one
 * from storage. The button references must be set before Awake runs, as one that is unset then
 * gets no handler.
 */
#include "legacy/battle/ChipSelector.h"

#include "legacy/battle/BattleScreenController.h"
#include "legacy/state/ChipStorage.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <array>
#include <string>

namespace {

struct Chip {
    std::int32_t (*get)();
    void (*set)(std::int32_t);
};

// The index here is the chip number the battle receives, so the label and button arrays below must
// keep the same order.
constexpr std::array<Chip, 3> kChips{{{ChipStorage::GetRegularChips, ChipStorage::SetRegularChips},
                                      {ChipStorage::GetSuperChips, ChipStorage::SetSuperChips},
                                      {ChipStorage::GetGoldenChips, ChipStorage::SetGoldenChips}}};

} // namespace

void ChipSelector::Awake() {
    for (auto* button : {&backButton, &regularChipButton, &superChipButton, &goldenChipButton}) {
        if (SpriteButton* sprite = *button ? (*button)->GetComponent<SpriteButton>() : nullptr) {
            sprite->handler = this;
        }
    }
}

void ChipSelector::Start() {
    const std::array<engine::GameObject*, 3> labels{regularAmountLabel.get(), superAmountLabel.get(),
                                                    goldenAmountLabel.get()};
    for (std::size_t chip = 0; chip < kChips.size(); ++chip) {
        if (engine::WidgetLabel* label = labels[chip] ? LegacyWidgets::LabelOf(labels[chip]) : nullptr) {
            label->SetText(std::string("x").append(std::to_string(kChips[chip].get())));
        }
    }
}

void ChipSelector::spriteButtonPressed(SpriteButton& button) {
    engine::GameObject* pressed = &button.gameObject();
    if (pressed == backButton.get()) {
        if (battleScreenController) {
            battleScreenController->chipSelectorCloseButtonPressed();
        }
        return;
    }
    const std::array<engine::GameObject*, 3> chips{regularChipButton.get(), superChipButton.get(),
                                                   goldenChipButton.get()};
    for (std::size_t chip = 0; chip < chips.size(); ++chip) {
        if (pressed != chips[chip]) {
            continue;
        }
        // Read again at the press, not taken from the label. With no chips left, or no battle to
        // tell, nothing is spent.
        const std::int32_t count = kChips[chip].get();
        if (count <= 0 || !battleScreenController) {
            return;
        }
        // Stored before the battle is told, so whatever that call reaches reads the reduced
        // amount: with 3 golden chips, 2 are stored and chip 2 is reported.
        kChips[chip].set(count - 1);
        battleScreenController->chipSelectorChipChosen(static_cast<int>(chip));
        return;
    }
}
