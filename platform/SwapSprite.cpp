/*
 * Picks one of three pictures by controller type and hands it to whichever renderers the object
 * has. Start looks the renderers up and, on desktop, refreshes at once, so the first picture does
 * not wait for the timer.
 */
#include "platform/SwapSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void SwapSprite::Start() {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    imageRenderer = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (Edition::IsDesktop()) {
        Refresh();
    }
}

void SwapSprite::Update() {
    if (!Edition::IsDesktop()) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        timer = 0;
        Refresh();
    }
}

void SwapSprite::Refresh() {
    switch (VelkSteam::GetControllerType()) {
    case 0:
        currentSprite = keyboardSprite;
        break;
    case 1:
        currentSprite = playstationSprite;
        break;
    case 2:
        currentSprite = xboxSprite;
        break;
    // An unlisted controller type clears the picture instead of keeping the previous one.
    default:
        currentSprite = nullptr;
        break;
    }
    // Either renderer may be missing, so the same glyph works in the world and in the UI.
    if (spriteRenderer) {
        spriteRenderer->SetSprite(currentSprite);
    }
    if (imageRenderer) {
        imageRenderer->SetSprite(currentSprite);
    }
}
