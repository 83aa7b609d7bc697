// The legacy battle's three command buttons (party, items, run) on sprite buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "legacy/widgets/SpriteButton.h"

class BattleScreenReports;

class BattleMenu : public engine::Behaviour<BattleMenu>, public SpriteButtonHandler {
public:
    BattleScreenReports* battleScreenController = nullptr;
    engine::Ref<engine::GameObject> partyButton;
    engine::Ref<engine::GameObject> itemsButton;
    engine::Ref<engine::GameObject> runButton;
    bool isEnabled = false;

    void Start() override;
    void spriteButtonPressed(SpriteButton& button) override;
    // Switch the buttons' touch areas on and off; their pictures stay.
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

private:
    void SetEnabled(bool enabled);
};
