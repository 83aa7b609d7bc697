/*
 * Passes the story keywords for slides, narration, dream pictures and flashbacks on to the map,
 * which shows them. Only the rocket punch sprites are loaded and cleared without a map.
 */
#include "events/script/SceneKeywords.h"

#include "events/EventMap.h"
#include "events/cutscenes/RocketPunchScene.h"
#include "events/script/KeywordCall.h"

void SceneKeywords::ShowSlide(KeywordCall& call) {
    const auto slide = call.Name(1);
    // A name that is not confined has already been logged and leaves slide empty, so it never
    // reaches the map.
    if (EventMap* map = call.Map(); map && slide) {
        map->ShowStorySlide(*slide);
    }
}

void SceneKeywords::HideSlide(KeywordCall& call) {
    call.OnMap(&EventMap::HideStorySlide);
}

void SceneKeywords::StartNarration(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        // Only part 1 is shown. Parts are split at commas, so narration containing a comma would
        // be cut there.
        map->ShowNarration(call.Text(1));
    }
}

void SceneKeywords::StopNarration(KeywordCall& call) {
    call.OnMap(&EventMap::StopNarration);
}

void SceneKeywords::SpawnUlzarDream(KeywordCall& call) {
    call.OnMap(&EventMap::SpawnUlzarDream);
}

void SceneKeywords::UlzarDreamPicture(KeywordCall& call) {
    const auto index = call.Int(1);
    // Tests that an index was read, not its value, so 0 is passed on as well; ShowFlashback does
    // the same.
    if (EventMap* map = call.Map(); map && index) {
        map->ShowUlzarDreamPicture(*index);
    }
}

void SceneKeywords::FadeOutUlzarDream(KeywordCall& call) {
    call.OnMap(&EventMap::FadeOutUlzarDream);
}

void SceneKeywords::KillUlzarDream(KeywordCall& call) {
    call.OnMap(&EventMap::KillUlzarDream);
}

void SceneKeywords::ShowFlashback(KeywordCall& call) {
    const auto index = call.Int(1);
    if (EventMap* map = call.Map(); map && index) {
        map->ShowFlashback(*index);
    }
}

void SceneKeywords::KillFlashback(KeywordCall& call) {
    call.OnMap(&EventMap::KillFlashback);
}

void SceneKeywords::PreloadRocketPunch(KeywordCall& call) {
    RocketPunchScene::preloadSprites();
}

void SceneKeywords::UnloadRocketPunch(KeywordCall& call) {
    RocketPunchScene::clearSprites();
}

void SceneKeywords::RocketPunchMinion(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->RocketPunch(call.Text(1));
    }
}
