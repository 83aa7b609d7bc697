#include "events/script/SceneKeywords.h"

#include "events/cutscenes/RocketPunchScene.h"
#include "events/script/KeywordCall.h"
#include "overworld/VelkMap.h"

namespace {

template <class Operation> void OnMap(KeywordCall& call, Operation operation) {
    if (VelkMap* map = call.Map()) {
        (map->*operation)();
    }
}

} // namespace

void SceneKeywords::ShowSlide(KeywordCall& call) {
    const auto slide = call.Name(1);
    if (VelkMap* map = call.Map(); map && slide) {
        map->ShowStorySlide(*slide);
    }
}

void SceneKeywords::HideSlide(KeywordCall& call) {
    OnMap(call, &VelkMap::HideStorySlide);
}

void SceneKeywords::StartNarration(KeywordCall& call) {
    if (VelkMap* map = call.Map()) {
        map->ShowNarration(call.Text(1));
    }
}

void SceneKeywords::StopNarration(KeywordCall& call) {
    OnMap(call, &VelkMap::StopNarration);
}

void SceneKeywords::SpawnUlzarDream(KeywordCall& call) {
    OnMap(call, &VelkMap::SpawnUlzarDream);
}

void SceneKeywords::UlzarDreamPicture(KeywordCall& call) {
    const auto index = call.Int(1);
    if (VelkMap* map = call.Map(); map && index) {
        map->ShowUlzarDreamPicture(*index);
    }
}

void SceneKeywords::FadeOutUlzarDream(KeywordCall& call) {
    OnMap(call, &VelkMap::FadeOutUlzarDream);
}

void SceneKeywords::KillUlzarDream(KeywordCall& call) {
    OnMap(call, &VelkMap::KillUlzarDream);
}

void SceneKeywords::ShowFlashback(KeywordCall& call) {
    const auto index = call.Int(1);
    if (VelkMap* map = call.Map(); map && index) {
        map->ShowFlashback(*index);
    }
}

void SceneKeywords::KillFlashback(KeywordCall& call) {
    OnMap(call, &VelkMap::KillFlashback);
}

void SceneKeywords::PreloadRocketPunch(KeywordCall& call) {
    RocketPunchScene::preloadSprites();
}

void SceneKeywords::UnloadRocketPunch(KeywordCall& call) {
    RocketPunchScene::clearSprites();
}

void SceneKeywords::RocketPunchMinion(KeywordCall& call) {
    if (VelkMap* map = call.Map()) {
        map->RocketPunch(call.Text(1));
    }
}
