// The map's side of the warp totems: opening the totem screen, the journey to a chosen totem (the player
// vanishes in the teleport effect and the transfer brings it to the totem's tile 2 s later), leaving
// without travelling, and the script effects that make any event vanish or appear.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/totems/VelkTotem.h"
#include "platform/ByEdition.h"

#include <string>

namespace {

// Counted from the opening of the totem screen, not from the choice of a destination, so the map
// stays active behind the screen for this long.
constexpr float kMapHideSeconds = 1.5f;
constexpr float kJourneySeconds = 2.0f;

// DisplayWarpTotem turns this camera off, so each way back to the map has to turn it on again: a
// failed opening, a chosen destination and the back button.
void SetCamera(VelkMap& map, bool enabled) {
    if (map.widgetCamera) {
        map.widgetCamera->SetEnabled(enabled);
    }
}

} // namespace

// Arrival uses animation 503 in both editions, while departure takes 503 or 502 by edition. Scale
// and offset are chosen the same way, so the three values must be changed together.
void VelkMap::PlayTeleportEffect(const VelkEvent& ev, bool arrival) {
    const int animation = arrival ? 503 : ByEdition(503, 502);
    const float scale = arrival ? ByEdition(0.4f, 0.7f) : ByEdition(0.5f, 1.0f);
    const engine::Vector3 offset = arrival ? ByEdition(engine::Vector3{-10, 30, 0}, engine::Vector3{-10, 150, 0})
                                           : ByEdition(engine::Vector3{-10, 64, 0}, engine::Vector3{-10, 310, 0});
    // The effect is created at 0, 0 and then moved beside the event. With the first arrival
    // offset, an event at (100, 50) gets its effect at (90, 80).
    if (engine::GameObject* effect = ShowFrameAnimation(animation, 0, 0, 0, 0, scale, scale, "TotemTeleport", 0)) {
        const engine::Vector3 at = ev.transform().localPosition();
        effect->transform().SetLocalPosition({at.x + offset.x, at.y + offset.y, 0});
    }
    // This stands outside the test above, so the sound is heard even when no effect object came
    // back.
    MenuSounds::Play("SpawningSound", 3);
}

void VelkMap::DisplayWarpTotem() {
    SetCamera(*this, false);
    const std::string path = IsRunningIPAD ? std::string(VelkTotem::kTemplate) + "-IPAD" : VelkTotem::kTemplate;
    engine::GameObject* screen = engine::Templates::Instantiate(path);
    if (!screen) {
        MapWarning("the totem screen " + path + " could not be opened; the map goes on");
        // The camera went off before the template was tried, so a failed opening must undo that.
        SetCamera(*this, true);
        return;
    }
    const engine::Ref<engine::GameObject> placed(screen);
    warpTotemUI = placed;
    auto hide = engine::Tweens::NewSequence();
    hide->SetTarget(*this, &gameObject());
    // A screen left again before then (a selector without the opening lock) keeps the map shown.
    hide->InsertCallback(kMapHideSeconds, [this, placed] {
        // The captured reference ties the callback to its own opening. If a screen opens at 0 s,
        // closes at 0.5 s and another opens at 1 s, the callback at 1.5 s finds a different screen
        // and does nothing; the second one hides the map at 2.5 s.
        if (placed && warpTotemUI == placed) {
            gameObject().SetActive(false);
        }
    });
}

void VelkMap::WarpTotemDestinationChosen(int destinationMapID, int destinationX, int destinationY) {
    // The map object may already be inactive, so it is woken before anything else, even if no
    // screen is left.
    gameObject().SetActive(true);
    SetCamera(*this, true);
    // The reference is cleared further down, so a second choice for the same screen ends here and
    // cannot start another journey.
    if (!warpTotemUI) {
        return;
    }
    engine::Tweens::Kill(VelkTotem::kOpeningTween);
    engine::GameObject::Destroy(warpTotemUI.get());
    warpTotemUI = engine::Ref<engine::GameObject>();
    // Set for the whole wait, which also keeps the top menu hidden outside the tutorial. Both ends
    // of the callback below clear it.
    mapTransferInProgress = true;
    if (VelkEvent* pet = eventForID(-1)) {
        pet->FadeOut(0.5f);
    }
    performingWarpTeleport = true;
    VelkEvent* player = eventForID(0);
    if (player) {
        PlayTeleportEffect(*player, false);
        player->FadeOut(0.3f);
    } else {
        // PlayTeleportEffect brings its own sound, so only the case without a player has to play
        // it here.
        MenuSounds::Play("SpawningSound", 3);
    }
    auto journey = engine::Tweens::NewSequence();
    journey->SetTarget(*this, &gameObject());
    // The destination is copied into the callback because it runs 2 s after this method has
    // returned. Both fades, 0.5 s and 0.3 s, are over by then.
    journey->InsertCallback(kJourneySeconds, [this, destinationMapID, destinationX, destinationY] {
        // A totem whose place cannot be built would leave the player faded out where it stands.
        if (!CanBuildMap(destinationMapID, destinationX, destinationY)) {
            MapWarning("the totem's place on map " + std::to_string(destinationMapID) +
                       " cannot be reached; the player stays");
            performingWarpTeleport = false;
            mapTransferInProgress = false;
            // Undoes the two departure fades. The events are looked up again by id, so no pointer
            // is held across the wait.
            for (int id : {0, -1}) {
                if (VelkEvent* ev = eventForID(id)) {
                    ev->FadeIn(0.3f);
                }
            }
            return;
        }
        TransferToMap(destinationMapID, destinationX, destinationY, "DOWN");
        mapTransferInProgress = false;
    });
}

void VelkMap::WarpTotemBackPressed() {
    gameObject().SetActive(true);
    SetCamera(*this, true);
    if (warpTotemUI) {
        engine::GameObject::Destroy(warpTotemUI.get());
    }
    warpTotemUI = engine::Ref<engine::GameObject>();
}

// Unlike the journey's fade, the event vanishes at once. An unknown id gives neither effect nor
// sound.
void VelkMap::TeleportOutEvent(int eventID) {
    VelkEvent* ev = eventForID(eventID);
    if (!ev) {
        return;
    }
    PlayTeleportEffect(*ev, false);
    ev->SetVisible(false);
}

void VelkMap::TeleportInEvent(int eventID) {
    VelkEvent* ev = eventForID(eventID);
    if (!ev) {
        return;
    }
    PlayTeleportEffect(*ev, true);
    ev->SetVisible(true);
}
