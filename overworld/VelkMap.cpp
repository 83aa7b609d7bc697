// The controller's creation, its first activation with the first map load, and its frame step.
#include "overworld/VelkMap.h"

#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "events/VelkEvent.h"
#include "overworld/field/MapBattleOpener.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapLog.h"
#include "overworld/tables/RespawnPoints.h"
#include "services/cache/VelkCache.h"

engine::Ref<VelkMap> VelkMap::instance;

namespace {

constexpr int kFallbackMap = 1;
constexpr int kFallbackX = 15;
constexpr int kFallbackY = 5;

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

std::string VelkMap::SceneName() {
    return VelkSaveData::RunningIPad() ? kSceneNameIPad : kSceneName;
}

VelkMap::VelkMap() {
    RegisterInvokable("MapTransferComplete", &VelkMap::MapTransferComplete);
}

VelkMap::~VelkMap() = default;

void VelkMap::Awake() {
    instance = engine::Ref<VelkMap>(this);
    live = engine::Ref<EventMap>(this);
    MapBattleOpener::Install();
    PremiumHost::Install(this);
    VelkCache::ClearAll();
    // Both landscape orientations, turning with the device (a portrait scene before may have narrowed them).
    engine::Screen::SetAutoRotation({});
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    IsRunningIPAD = VelkSaveData::RunningIPad();
    IsRunningIPhoneX = VelkSaveData::RunningIPhoneX();
    HideDesktopStoreButtons();
    ArrangeTopMenuForKeys();
}

void VelkMap::Start() {
    HideDesktopStoreButtons();
    RecordDesktopPlay();
    const std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    if (!sources.empty()) {
        dialogClickAudioSource = engine::Ref<engine::AudioSource>(sources[0]);
    }
    if (sources.size() > 1) {
        steppingSoundAudioSource = engine::Ref<engine::AudioSource>(sources[1]);
    }
    SetActive(skipNarrationOverlay.get(), false);
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        MapWarning("the map scene started without a game; nothing to load");
        return;
    }
    // A saved place that cannot be built (a removed map, a tile outside it) would leave the player on an
    // empty screen: go to the last respawn point, then to the first map.
    if (!CanBuildMap(save->mapID, save->playerX, save->playerY)) {
        MapWarning("the saved place cannot be built; starting at the last respawn point");
        const Place place = RespawnPlace();
        save->mapID = place.mapID;
        save->playerX = place.x;
        save->playerY = place.y;
    }
    LoadMap(save->mapID);
}

VelkMap::Place VelkMap::RespawnPlace() const {
    const VelkSaveData& save = *VelkSaveData::current;
    if (CanBuildMap(save.lastRespawnMapID, save.lastRespawnX, save.lastRespawnY)) {
        return {save.lastRespawnMapID, save.lastRespawnX, save.lastRespawnY};
    }
    MapWarning("the last respawn point cannot be built; map 1 is used instead");
    return {kFallbackMap, kFallbackX, kFallbackY};
}

void VelkMap::Update() {
    FieldFrame();
}

void VelkMap::OnDestroy() {
    if (instance.get() == this) {
        instance = engine::Ref<VelkMap>();
        live = engine::Ref<EventMap>();
        MapBattleOpener::Uninstall();
        PremiumHost::Uninstall(this);
    }
}
