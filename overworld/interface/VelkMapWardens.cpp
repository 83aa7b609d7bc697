// The map's side of the wardens menu: opening it over the map (which stops the controller instead of
// freezing its loop) and giving the map back when the menu closes.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/wardens/VelkWardens.h"
#include "overworld/wardens/WardenRules.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void VelkMap::WardensMenuButtonPressed() {
    if (AnyMenuOpen()) {
        return;
    }
    // A shadow battle won just before counts even when the menu cannot open yet.
    if (VelkSaveData::current) {
        WardenRules::ApplyPendingWardenSwitch(*VelkSaveData::current);
    }
    if (pixelsToMovePlayer > 0) {
        return;
    }
    if (joystick) {
        engine::GameObject::Destroy(joystick.get());
        joystick = engine::Ref<engine::GameObject>();
    }
    HideKeyHints();
    MenuSounds::Play("OLD-SELECT", 0);
    SetActive(topMenuCanvas, false);
    engine::GameObject* menu = engine::Templates::Instantiate(VelkWardens::kTemplate);
    if (!menu) {
        MapWarning("the wardens menu could not be opened");
        SetActive(topMenuCanvas, true);
        return;
    }
    WardensMenuContainer = engine::Ref<engine::GameObject>(menu);
    SetEnabled(false);
}

void VelkMap::CloseWardensMenu() {
    if (!WardensMenuContainer) {
        return;
    }
    SetActive(topMenuCanvas, true);
    engine::GameObject::Destroy(WardensMenuContainer.get());
    WardensMenuContainer = engine::Ref<engine::GameObject>();
    SetEnabled(true);
    ShowKeyHints();
}
