// The chip picker the older battle's capture button opens: how many regular, super and golden chips the
// player holds, and a press spends one and reports the chip (0 regular, 1 super, 2 golden) to the battle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "legacy/widgets/SpriteButton.h"

class BattleScreenController;

class ChipSelector : public engine::Behaviour<ChipSelector>, public SpriteButtonHandler {
public:
    static constexpr const char* kTemplate = "ChipSelector";

    engine::Ref<BattleScreenController> battleScreenController;
    engine::Ref<engine::GameObject> backButton, regularChipButton, superChipButton, goldenChipButton;
    engine::Ref<engine::GameObject> regularAmountLabel, superAmountLabel, goldenAmountLabel;

    void Awake() override;
    void Start() override;
    void spriteButtonPressed(SpriteButton& button) override;
};
