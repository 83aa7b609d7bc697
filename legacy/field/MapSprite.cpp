/*
 * Plays a looping decoration from frames found by name. Load fills the component from a table
 * shared by its instances, so a folder is read just for the first one of that name. Update then
 * passes frame time to Step, which moves the index on and has Refresh put the sprite on the
 * widget.
 */
#include "legacy/field/MapSprite.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "events/ScriptNames.h"
#include "legacy/state/Core.h"

std::map<std::string, MapSprite::Frames>& MapSprite::cache() {
    static std::map<std::string, Frames> frames;
    return frames;
}

void MapSprite::Load(const std::string& decorationName, float secondsPerFrame) {
    name = engine::Utf8::ToUpper(engine::Utf8::Trim(decorationName));
    spriteRenderer = engine::Ref<engine::WidgetSprite>(gameObject().GetComponent<engine::WidgetSprite>());
    auto cached = cache().find(name);
    // An empty list is stored as well, so a name that IsConfined refuses is not tried again.
    if (cached == cache().end()) {
        Frames frames = ScriptNames::IsConfined(name) ? Core::LoadSpritesFromFolder("MAPSPRITES/" + name) : Frames{};
        cached = cache().emplace(name, std::move(frames)).first;
    }
    sprites = cached->second;
    speed = secondsPerFrame;
    gameObject().transform().SetLocalScale({1, 1, 1});
    Refresh();
}

void MapSprite::Refresh() {
    if (spriteRenderer && index < static_cast<int>(sprites.size())) {
        spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

void MapSprite::Step(float deltaTime) {
    // Also keeps the modulo below from dividing by zero.
    if (sprites.empty()) {
        return;
    }
    timer += deltaTime;
    if (timer < speed) {
        return;
    }
    // Overshoot is dropped: with speed 0.1, a delta of 0.25 still moves one frame and restarts
    // from 0.
    timer = 0.0f;
    index = (index + 1) % static_cast<int>(sprites.size());
    Refresh();
}

void MapSprite::Update() {
    Step(engine::Time::deltaTime());
}
