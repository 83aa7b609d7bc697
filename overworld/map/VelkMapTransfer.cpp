// Carrying the player to another map (or the same one): the transfer, the clearing of the current map
// and the 0.3 s lock that follows.
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapLog.h"
#include "overworld/menus/TopMenuLayout.h"
#include "overworld/scenery/VelkClouds.h"
#include "services/cache/MonsterSpriteCache.h"
#include "services/cache/VelkCache.h"

namespace {

constexpr float kTransferLockSeconds = 0.3f;
// The music fades a map change would otherwise cut half-way.
constexpr const char* kAudioFades[] = {"FADE_IN_MAP_BGM", "FADE_IN_SPECIAL_BGM", "FADE_OUT_SPECIAL_BGM"};

void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) {
        if (object) {
            engine::GameObject::Destroy(object.get());
        }
    }
    objects.clear();
}

void DestroyTagged(std::map<int, engine::Ref<engine::GameObject>>& tagged) {
    for (const auto& [tag, object] : tagged) {
        if (object) {
            engine::GameObject::Destroy(object.get());
        }
    }
    tagged.clear();
}

void DestroyAndForget(engine::Ref<engine::GameObject>& field) {
    if (field) {
        engine::GameObject::Destroy(field.get());
    }
    field = engine::Ref<engine::GameObject>();
}

void HidePortrait(engine::GameObject* portrait) {
    if (!portrait) {
        return;
    }
    portrait->SetActive(false);
    if (auto* widget = portrait->GetComponent<engine::WidgetSprite>()) {
        widget->SetSprite(nullptr);
    }
}

} // namespace

void VelkMap::TransferToMap(int destinationMapID, int x, int y, const std::string& direction) {
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        MapWarning("TransferToMap without a game");
        return;
    }
    // A destination that cannot be built would leave the player on an empty map and the save pointing
    // at it: refuse it before anything changes.
    if (!CanBuildMap(destinationMapID, x, y)) {
        MapWarning("transfer to map " + std::to_string(destinationMapID) + " refused; the player stays on map " +
                   std::to_string(mapID));
        return;
    }
    save->playerX = x;
    save->playerY = y;
    save->mapID = destinationMapID;
    ClearMap();
    if (bottomSprite) {
        if (auto* widget = bottomSprite->GetComponent<engine::WidgetSprite>()) {
            widget->SetEnabled(true);
        }
    }
    if (mapTopSprite) {
        mapTopSprite->SetEnabled(true);
    }
    incomingMapTransferDirection = direction.empty() ? "DOWN" : engine::Utf8::ToUpper(direction);
    MonsterSpriteCache::ClearAllMonsterSprites();
    LoadMap(destinationMapID);
    if (VelkEvent* player = eventForID(0)) {
        player->ChangePosition(x, y);
        player->ChangeDirection(direction);
        PlayerEventPositionChanged();
    }
    LoadPet();
    FadeIn(1.2f);
    if (performingWarpTeleport || save->GetGlobalSwitch(237)) {
        PlayTeleportArrival();
        performingWarpTeleport = false;
    }
    save->SetGlobalSwitch(237, false);
    mapTransferInProgress = true;
    allowCameraUpdate = false;
    ++pendingTransferCompletions;
    Invoke("MapTransferComplete", kTransferLockSeconds);
}

void VelkMap::MapTransferComplete() {
    // A second transfer within the lock schedules its own completion; only the latest one ends the lock.
    if (pendingTransferCompletions > 0 && --pendingTransferCompletions > 0) {
        return;
    }
    playerRespawning = false;
    mapTransferInProgress = false;
    allowCameraUpdate = true;
}

void VelkMap::PlayTeleportArrival() {
    if (VelkEvent* player = eventForID(0)) {
        PlayTeleportEffect(*player, true);
    }
}

void VelkMap::ClearMap() {
    // 1 to 4: radar, tweens (music fades finish first), tutorial arrows, caches.
    if (radarOverlay) {
        radarOverlay->SetActive(false);
    }
    radarEncounterRolls = 0;
    engine::Tweens::Kill("particles_storm");
    for (const char* fade : kAudioFades) {
        engine::Tweens::Kill(fade, true);
    }
    engine::Tweens::KillAll();
    ronTutorialRunning = -1;
    for (engine::RectTransform* arrow : {ronTutorialArrowWheel.get(), ronTutorialArrowPremium.get()}) {
        if (arrow) {
            arrow->gameObject().SetActive(false);
        }
    }
    // The tweens just killed may have been a close call's: the top menu's buttons go back to rest.
    TopMenuLayout::RestoreButtons(*this);
    // The large pictures this map showed as it loaded wait with the next maps' pictures, so that the next
    // map that shows one (this map again, a neighbour under the same fog) does not decode it again.
    for (const std::string& name : CachedPicturesOnLoad(mapID)) {
        if (const auto cached = VelkCache::pictures.find(name); cached != VelkCache::pictures.end()) {
            nextMapPictures.Hold(name, cached->second);
        }
    }
    VelkCache::ClearAll();

    // 5 to 11: clouds, dungeon counter, story slide, pet steps, backdrop, notification flags, grass regions.
    if (cloudManager) {
        cloudManager->Clear();
    }
    dungeonRandomBattleFreeSteps = 12 + engine::Random::Range(0, 20);
    lastDungeonPlayerX = -1;
    lastDungeonPlayerY = -1;
    if (storySlideDisplay) {
        storySlideDisplay->SetSprite(nullptr);
        storySlideDisplay->gameObject().SetActive(false);
    }
    queuedPetMovements.clear();
    if (superBottomSprite) {
        superBottomSprite->SetSprite(nullptr);
    }
    notificationBlocking = false;
    notificationTapGlowSequence.reset();
    ResetNotificationBar();
    grassessByRegion.clear();

    // 12 to 17: bubbles, objects and decorations of the map, events and grass, flashbacks, emitters.
    if (bubblesContainer) {
        for (engine::Transform* child : std::vector<engine::Transform*>(bubblesContainer->transform().children())) {
            engine::GameObject::Destroy(&child->gameObject());
        }
    }
    DestroyAll(objectsToDestroyOnMapTransition);
    DestroyAll(knownGFXObjects);
    DestroyAndForget(cruiseshipOcean);
    sequencesToDestroyOnMapTransition.clear();
    for (const auto& [id, ev] : events.Entries()) {
        if (ev) {
            engine::GameObject::Destroy(&ev->gameObject());
        }
    }
    for (const auto& grass : grasses) {
        grass->DestroyObjects();
    }
    KillFlashback();
    DestroyAndForget(mapSnowEmitter);
    if (mapFlameEmitter) {
        DestroyAndForget(mapFlameEmitter);
        engine::Tweens::Kill("RISING_FLAMES");
    }
    DestroyAndForget(mapWardenParticlesEmitter);
    DestroyAndForget(mapStormEmitter);
    DestroyAndForget(mapEvilFogEmitter);

    // 18 to 22: tables, view, action target, message box, joystick.
    events.Clear();
    grasses.clear();
    grassTiles.clear();
    currentExecutingEvent = engine::Ref<VelkEvent>();
    directionToFaceWhenEventEnds.clear();
    eventToRestoreDirectionWhenExecutionEnds = engine::Ref<VelkEvent>();
    eventsBeingMoved.clear();
    movementCommands.clear();
    mapZoomed = false;
    zoomingMap = false;
    for (engine::GameObject* container : {zoomContainer.get(), shakeContainer.get()}) {
        if (container) {
            container->transform().SetLocalPosition(engine::Vector3::Zero());
            container->transform().SetLocalScale(engine::Vector3::One());
        }
    }
    if (actionButton) {
        actionButton->SetActive(false);
    }
    eventForAction = engine::Ref<VelkEvent>();
    joystickIsMovingPlayer = false;
    if (messageBox) {
        messageBox->SetActive(false);
    }
    HidePortrait(leftPortrait.get());
    HidePortrait(rightPortrait.get());
    DestroyAndForget(joystick);
    joystickTouchID = -1000;

    // 23 to 25: decorations of both layers, the fog, the leaves.
    DestroyAll(bottomSprites);
    DestroyTagged(taggedBottomSprites);
    DestroyAll(topSprites);
    DestroyTagged(taggedTopSprites);
    DestroyAndForget(darkFogLayer);
    DestroyAndForget(leavesGenerator);
}
