#include "battle/VelkEvolution.h"

void VelkEvolution::MonsterAnimator::Update() {}
void VelkEvolution::MonsterAnimator::RefreshDisplay() {}
void VelkEvolution::Start() {}
void VelkEvolution::Update() {}
void VelkEvolution::OnDestroy() {}
void VelkEvolution::Load(std::vector<std::shared_ptr<Unit>> queue, engine::GameObject* battleScreen) {
    Load(std::make_shared<std::vector<std::shared_ptr<Unit>>>(std::move(queue)), battleScreen);
}
void VelkEvolution::Load(Queue queue, engine::GameObject* battleScreen) {
    evolutionQueue = std::move(queue);
    if (battleScreen) {
        engine::GameObject::Destroy(battleScreen);
    }
}
void VelkEvolution::ExecuteNextStep() {}
void VelkEvolution::CancelEvolutionPressed() {}
void VelkEvolution::CancelYesPressed() {}
void VelkEvolution::CancelNoPressed() {}
void VelkEvolution::ExitButtonPressed() {}
void VelkEvolution::MakeOldEcho() {}
void VelkEvolution::CloseContainer() {}
void VelkEvolution::UpdateSteamControl() {}
