/*
 * Plays a bubble's frames forwards and backwards on the widget of its own object. Load fetches the
 * frames and shows the first, then Update moves the index once `speed` seconds have passed.
 */
#include "events/VelkBubble.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"

void VelkBubble::Load(const std::string& name, float lifetime) {
    sprites = VelkCache::GetBubbleSprites(name);
    // Only stored; nothing in this class counts it down.
    duration = lifetime;
    display = engine::Ref<engine::WidgetSprite>(GetComponent<engine::WidgetSprite>());
    if (engine::Utf8::ToUpper(name) == "BATTLE") {
        speed = 0.1f;
    }
    index = 0;
    RefreshDisplay();
}

void VelkBubble::RefreshDisplay() {
    if (!display) {
        return;
    }
    if (!sprites || index < 0 || index >= static_cast<int>(sprites->size())) {
        display->SetEnabled(false);
        return;
    }
    FrameStepping::ShowAtNativeSize(*display, (*sprites)[index]);
    display->SetEnabled(true);
}

void VelkBubble::Update() {
    timer += engine::Time::deltaTime();
    if (timer < speed) {
        return;
    }
    timer = 0;
    const int count = sprites ? static_cast<int>(sprites->size()) : 0;
    // A single frame stays; no frames show nothing.
    if (count <= 1) {
        return;
    }
    // Three frames play as 0, 1, 2, 1, 0, 1: stepping to 3 turns back to 1, and stepping below 0
    // turns forwards at 1, so neither end frame shows twice in a row.
    if (FrameStepping::Step(index, reversing) && index >= count) {
        FrameStepping::TurnBack(index, reversing, count);
    }
    RefreshDisplay();
}
