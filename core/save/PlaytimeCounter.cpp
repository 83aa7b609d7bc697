#include "core/save/PlaytimeCounter.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

engine::Ref<PlaytimeCounter> PlaytimeCounter::instance;

void PlaytimeCounter::Start() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<PlaytimeCounter>(this);
}

void PlaytimeCounter::Update() {
    if (!VelkSaveData::current) {
        return;
    }
    timer += engine::Time::deltaTime();
    // The part beyond each whole second is kept, so play time follows the game clock without drifting.
    while (timer >= 1.0f) {
        timer -= 1.0f;
        ++VelkSaveData::current->playtimeSeconds;
    }
}

void PlaytimeCounter::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}
