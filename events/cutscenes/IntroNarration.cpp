#include "events/cutscenes/IntroNarration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/music/MusicPlayer.h"

#include <string>

std::shared_ptr<engine::Sequence> IntroNarration::main;

void IntroNarration::Register() {
    const auto build = [](engine::GameObject& root) { root.AddComponent<IntroNarration>(); };
    engine::Templates::Register(kTemplate, build);
    engine::Templates::Register(kTemplateIPad, build);
}

void IntroNarration::PlayVoiceLine(int id) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("voices/Narration_" + std::to_string(id), 1);
    }
}

void IntroNarration::Start() {}

void IntroNarration::OnDestroy() {}
