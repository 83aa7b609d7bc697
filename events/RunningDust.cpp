/*
 * Loops a list of frames on the widget of its own object. LoadDirectionFrames has to come first,
 * since it finds the display that Refresh needs.
 */
#include "events/RunningDust.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"

void RunningDust::LoadDirectionFrames(const std::string& direction) {
    frames = VelkCache::GetRunningDustSprites(direction);
    display = engine::Ref<engine::WidgetSprite>(GetComponent<engine::WidgetSprite>());
}

void RunningDust::Refresh() {
    if (!display) {
        return;
    }
    // The index is not reset on loading, so it can lie past the end of a shorter list; Update's
    // modulo brings it back.
    if (!frames || index >= static_cast<int>(frames->size())) {
        display->SetEnabled(false);
        return;
    }
    FrameStepping::ShowAtNativeSize(*display, (*frames)[index]);
    display->SetEnabled(true);
}

void RunningDust::Update() {
    timer += engine::Time::deltaTime();
    if (timer < limit) {
        return;
    }
    timer = 0;
    const int count = frames ? static_cast<int>(frames->size()) : 0;
    if (count == 0) {
        return;
    }
    index = (index + 1) % count;
    Refresh();
}
