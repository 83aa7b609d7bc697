/*
 * Swings the frame index between the ends of the list on a timer: three frames give 0, 1, 2, 1, 0,
 * 1, so an end frame is not shown twice in a row.
 */
#include "menus/VlekDiamondIconUI.h"

#include "engine/core/Time.h"

void VlekDiamondIconUI::Update() {
    timer += engine::Time::deltaTime();
    if (timer < 0.1f) {
        return;
    }
    timer = 0;
    const int count = static_cast<int>(frames.size());
    if (count < 2) {
        index = 0;
    } else if (!reverse) {
        if (++index >= count) {
            index = count - 2;
            reverse = true;
        }
    } else if (--index < 0) {
        index = 1;
        reverse = false;
    }
    if (display && count > 0) {
        display->SetSprite(frames[index]);
    }
}
