/*
 * Hands the captured unit to the older state as soon as the screen starts, so the back button only
 * has to leave. Start also registers this object as the button's handler, without which no press
 * would arrive here.
 */
#include "legacy/battle/PostBattleCaptureScreenController.h"

#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/MonsterInfoBox.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"

void PostBattleCaptureScreenController::Start() {
    if (auto* box = captureBox ? captureBox->GetComponent<MonsterInfoBox>() : nullptr) {
        box->Load(Core::capturedUnit ? Core::capturedUnit->name : "");
    }
    Core::ReceiveUnit(Core::capturedUnit);
    if (SpriteButton* button = backButton ? backButton->GetComponent<SpriteButton>() : nullptr) {
        button->handler = this;
    }
}

void PostBattleCaptureScreenController::spriteButtonPressed(SpriteButton& button) {
    // Presses of a button other than back are ignored.
    if (&button.gameObject() != backButton.get()) {
        return;
    }
    // The older field closes this screen with the battle's; any other owner leaves it to this screen.
    engine::GameObject* screen = &gameObject();
    BattleScreenController::ReturnToOwner(false);
    if (!screen->IsBeingDestroyed()) {
        engine::GameObject::Destroy(screen);
    }
}
