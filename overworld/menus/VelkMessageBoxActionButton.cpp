/*
 * Adds up frame time and flips `pressed` once per period, dropping the excess, even without a
 * display.
 */
#include "overworld/menus/VelkMessageBoxActionButton.h"

#include "engine/core/Time.h"

void VelkMessageBoxActionButton::Update() {
    timer += engine::Time::deltaTime();
    if (timer < kPeriod) {
        return;
    }
    timer = 0;
    pressed = !pressed;
    if (display) {
        display->SetSprite(pressed ? pressedSprite : normalSprite);
    }
}
