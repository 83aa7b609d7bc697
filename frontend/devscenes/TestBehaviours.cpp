/*
 * Behaviours that exercise drawing depth, scene changes, monster animations, random numbers and
 * rotation in the test scenes. Contriller collects the tagged plants once and then re-sorts them
 * against the player every frame, while the others either do their work once in Start or turn a
 * little per frame. They share no state with each other, but the spinner's speed follows from the
 * frame rate that Contriller requests.
 */
#ifdef VELK_DEVELOPER_BUILD

#include "frontend/devscenes/TestBehaviours.h"

#include "effects/monster/MonsterAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "services/cache/MonsterSpriteCache.h"

#include <climits>
#include <string>
#include <utility>

void Contriller::Start() {
    engine::Time::SetTargetFrameRate(60);
    plants.clear();
    // The tag search runs once, so a plant created later isn't sorted. Clearing the list first
    // keeps a repeated Start from adding duplicates.
    for (engine::GameObject* plant : engine::GameObject::FindGameObjectsWithTag(kPlantTag)) {
        plants.emplace_back(plant);
    }
}

void Contriller::Update() {
    if (player) {
        const float playerY = player->transform().position().y;
        for (const engine::Ref<engine::GameObject>& plant : plants) {
            if (!plant) {
                continue;
            }
            if (auto* widget = plant->GetComponent<engine::WidgetSprite>()) {
                // A plant higher up than the player gets depth 4, any other gets 7. Equal heights
                // count as in front: with the player at y = 0, a plant at 40 gets 4, and plants at
                // 0 and -40 get 7.
                widget->SetDepth(plant->transform().position().y > playerY ? kBehind : kInFront);
            }
        }
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // The active name is upper-cased before the comparison, so its spelling in capitals or
        // small letters doesn't matter.
        const bool inOne = engine::Utf8::ToUpper(engine::SceneManager::ActiveSceneName()) == "ONE";
        engine::SceneManager::LoadScene(inOne ? "Two" : "One");
    }
}

void QUARROBEHAVIOR::Start() {
    if (background) {
        background->gameObject().SetActive(false);
    }
    const std::pair<const char*, engine::Vector3> lineUp[15] = {
        {"FONA", {0, 0, 0}},           {"OMNICROM", {1000, 0, 0}},  {"BLIZLOO", {1000, 0, 0}},
        {"MAGPILLAR", {1000, 0, 0}},   {"EMPERABEE", {1000, 0, 0}}, {"GRUNDA", {1000, 0, 0}},
        {"IDOLETTE", {1000, 0, 0}},    {"VENTRA", {1000, 50, 0}},   {"DRACLONE", {1000, 0, 0}},
        {"BEDAM", {1000, 0, 0}},       {"TORREX", {1000, 0, 0}},    {"COLUMBRA", {1000, 0, 0}},
        {"FRANCELSTUD", {1000, 0, 0}}, {"FANFROU", {1000, 0, 0}},   {"SHERMIT", {1000, 0, 0}},
    };
    for (int i = 0; i < 15; ++i) {
        engine::GameObject* monster = engine::GameObject::Create(lineUp[i].first, &transform());
        monster->transform().SetLocalPosition(lineUp[i].second);
        auto* widget = monster->AddComponent<engine::WidgetSprite>();
        auto* animation = monster->AddComponent<MonsterAnimation>();
        animation->widgetSprite = engine::Ref<engine::WidgetSprite>(widget);
        if (std::shared_ptr<MonsterData> data = MonsterSpriteCache::GetMonsterData(lineUp[i].first)) {
            // The idle sprites have to be loaded before the next line hands them to the animation.
            // Without data for a name, the monster is still created, just without sprites from
            // here.
            data->loadIdleSprites();
            animation->idleSprites = data->idleSprites;
        }
        animation->PerformIdleAnimation();
        // The array has 20 places and the line-up fills the first 15; the rest stay empty
        // references.
        monsters[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(monster);
    }
}

void RandomTest::Start() {
    // The seed is drawn from the same generator it then resets, so the logged number depends on
    // the generator's earlier state.
    engine::Random::InitState(engine::Random::Range(INT_MIN, INT_MAX));
    engine::Log::Info(std::to_string(engine::Random::Range(1, 1000)));
}

void LoadingThing::Update() {
    // The step is per frame and not scaled by time: at 60 frames a second it makes 300 degrees a
    // second, a full turn in 72 frames.
    transform().SetLocalRotationZ(transform().localRotationZ() - 5.0f);
}

#endif
