/*
 * Makes the overworld's scenes and interface pieces available to the engine by name. Register
 * first calls the registration of the map scene, scenery, map screens and expansion notice, then
 * adds two builders of its own, each of which fills in a root object it is given.
 */
#include "overworld/OverworldTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/field/JoystickController.h"
#include "overworld/interface/ExpansionNotice.h"
#include "overworld/map/VelkMapScene.h"
#include "overworld/menus/MapScreenTemplates.h"
#include "overworld/scenery/SceneryTemplates.h"
#include "services/cache/VelkCache.h"

namespace {

// One grass tile: a sprite widget standing on its bottom edge.
void BuildGrassTile(engine::GameObject& root) {
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    widget->SetPivot({0.5f, 0.0f});
}

// The on-screen joystick: its ring, and the thumb that shows the way it is pushed.
void BuildJoystick(engine::GameObject& root) {
    auto* ring = root.AddComponent<engine::WidgetSprite>();
    ring->SetSprite(VelkCache::GetUIPicture("JoystickRing"));
    ring->SetSize(180, 180);
    // The thumb is a child of the ring's object, so it moves with the ring. At 90 units it is half
    // the ring's 180.
    engine::GameObject* thumb = engine::GameObject::Create("Thumb", &root.transform());
    auto* thumbWidget = thumb->AddComponent<engine::WidgetSprite>();
    thumbWidget->SetSprite(VelkCache::GetUIPicture("JoystickThumb"));
    thumbWidget->SetSize(90, 90);
    auto* controller = root.AddComponent<JoystickController>();
    // The thumb is handed over here by reference, so it has to be created before this line.
    controller->thumb = engine::Ref<engine::GameObject>(thumb);
}

} // namespace

void OverworldTemplates::Register() {
    VelkMapScene::Register();
    SceneryTemplates::Register();
    MapScreenTemplates::Register();
    ExpansionNotice::Register();
    // The builder is passed as a function, and the name must match the one used to create the
    // template.
    engine::Templates::Register("GrassTile", BuildGrassTile);
    engine::Templates::Register("Joystick", BuildJoystick);
}
