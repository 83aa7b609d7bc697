#include "battle/VelkCapture.h"

void VelkCapture::Awake() {}
void VelkCapture::Update() {}
void VelkCapture::Load(std::shared_ptr<Unit> captured, engine::GameObject* battleScreen) {
    unit = std::move(captured);
    if (battleScreen) {
        engine::GameObject::Destroy(battleScreen);
    }
}
void VelkCapture::PartyButtonPressed() {}
void VelkCapture::StorageButtonPressed() {}
void VelkCapture::PartySlotPressed(int index) {}
void VelkCapture::PartySwapYesPressed() {}
void VelkCapture::PartySwapNoPressed() {}
void VelkCapture::PartyExitPressed() {}
