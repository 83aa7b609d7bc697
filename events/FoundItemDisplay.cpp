/*
 * Turns a map event into the picked-up item: it swaps the picture, sets the depths, then starts a
 * hop and a shrink that run together and a separate delayed fade. Show only sets this up and
 * returns; the tweens play out afterwards.
 */
#include "events/FoundItemDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/EventMap.h"
#include "events/VelkEvent.h"
#include "services/cache/VelkCache.h"

namespace {
constexpr int kDepth = 70;
constexpr float kFlightSeconds = 0.8f;
constexpr float kHopHeight = 60;
constexpr float kAbovePlayer = 48;
constexpr float kFadeDelay = 3;
constexpr float kFadeSeconds = 1;
} // namespace

void FoundItemDisplay::Show(VelkEvent& ev, const std::string& icon, float scale, EventMap* map) {
    if (engine::WidgetSprite* display = ev.GetDisplay()) {
        // An icon without a sprite leaves the old picture as it was, but the depth is still set.
        if (const auto sprite = VelkCache::GetItemIconSprite(icon)) {
            display->SetSprite(sprite);
            display->SetSize(static_cast<int>(sprite->Size().x * scale), static_cast<int>(sprite->Size().y * scale));
            display->SetEnabled(true);
        }
        display->SetDepth(kDepth);
    }
    // One below the item, so the glow stays behind it.
    if (ev.glowDisplay) {
        ev.glowDisplay->SetDepth(kDepth - 1);
    }
    if (ev.panel) {
        ev.panel->SetDepth(kDepth);
    }
    ev.overrideZOrder = kDepth;
    ev.lockedOnFoundItemDisplay = true;

    VelkEvent* player = map ? map->eventForID(0) : nullptr;
    if (!player) {
        return;
    }
    engine::Transform& item = ev.transform();
    // The target is fixed now, so a player who walks on is not followed. Both positions are local,
    // which relies on the two events sharing a parent space.
    const engine::Vector3 target = player->transform().localPosition() + engine::Vector3{0, kAbovePlayer, 0};
    engine::TransformTweens::LocalJump(item, target, kHopHeight, 1, kFlightSeconds, true)
        ->SetEase(engine::Ease::Linear);
    engine::TransformTweens::Scale(item, 0.85f, kFlightSeconds);
    engine::Ref<VelkEvent> self(&ev);
    // The flight ends at 0.8 s and the fade starts at 3 s, so the item rests for 2.2 s. The Ref is
    // tested because the event may be gone by then.
    engine::Tweens::NewSequence()->SetTarget(ev)->InsertCallback(kFadeDelay, [self] {
        if (self) {
            self->FadeOut(kFadeSeconds);
        }
    });
}
