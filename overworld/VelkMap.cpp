#include "overworld/VelkMap.h"

#include "core/save/VelkSaveData.h"
#include "overworld/field/MapBattleOpener.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapLog.h"

engine::Ref<VelkMap> VelkMap::instance;

std::string VelkMap::SceneName() {
    return VelkSaveData::RunningIPad() ? kSceneNameIPad : kSceneName;
}

VelkMap::VelkMap() {
    RegisterInvokable("MapTransferComplete", &VelkMap::MapTransferComplete);
}

VelkMap::~VelkMap() = default;

void VelkMap::Awake() {
    instance = engine::Ref<VelkMap>(this);
    MapBattleOpener::Install();
    IsRunningIPAD = VelkSaveData::RunningIPad();
    IsRunningIPhoneX = VelkSaveData::RunningIPhoneX();
}

void VelkMap::Start() {
    if (!VelkSaveData::current) {
        MapWarning("the map scene started without a game; nothing to load");
        return;
    }
    LoadMap(VelkSaveData::current->mapID);
}

void VelkMap::Update() {
    FieldFrame();
}

void VelkMap::OnDestroy() {
    if (instance.get() == this) {
        instance = engine::Ref<VelkMap>();
        MapBattleOpener::Uninstall();
    }
}

void VelkMap::FieldFrame() {}
