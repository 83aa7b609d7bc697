#include "events/cutscenes/VelkTrainerOpening.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

engine::Vector3 VelkTrainerOpening::linesMovement{100, 0, 0};
engine::Vector3 VelkTrainerOpening::rayMovement{40, 0, 0};

void VelkTrainerOpening::Register() {
    const auto build = [](engine::GameObject& root) { root.AddComponent<VelkTrainerOpening>(); };
    engine::Templates::Register(kTemplate, build);
    engine::Templates::Register(kTemplateIPad, build);
}

void VelkTrainerOpening::Load(const std::string& trainerImageName, int partySize) {}

void VelkTrainerOpening::WhiteOut() {}

void VelkTrainerOpening::Awake() {}

void VelkTrainerOpening::Start() {}

void VelkTrainerOpening::Update() {}

void VelkTrainerOpening::OnDestroy() {
    engine::Tweens::Kill(kTweenId);
}
