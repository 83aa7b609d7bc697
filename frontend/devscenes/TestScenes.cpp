/*
 * Builds the two test scenes in code. Both start with a Contriller and the shared field of camera,
 * panel, player and plants; scene "One" then adds a spinner, scene "Two" the monster line-up and
 * the random draw. Field hands its panel back so that the builders can hang their own objects
 * under it.
 */
#ifdef VELK_DEVELOPER_BUILD

#include "frontend/devscenes/TestScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "frontend/devscenes/TestBehaviours.h"

namespace {

engine::WidgetSprite& Square(const char* name, engine::Transform& parent, engine::Vector3 at, engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* sprite = object->AddComponent<engine::WidgetSprite>();
    sprite->SetSize(64, 96);
    sprite->SetColor(color);
    return *sprite;
}

// A pixel camera and a widget panel with the player and three plants, one of them level with the player.
engine::Transform& Field(Contriller& controller) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // The orthographic size is half the visible height, so half the screen height makes one world
    // unit equal one pixel: 720 pixels give 360. It is computed once, when the scene is built.
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(static_cast<float>(engine::Screen::height()) / 2.0f);
    engine::GameObject* panel = engine::GameObject::Create("Field");
    panel->AddComponent<engine::WidgetPanel>();
    engine::WidgetSprite& player = Square("player", panel->transform(), {0, 0, 0}, engine::Color::White());
    // Contriller compares plant heights with this object; without it no plant would be sorted.
    controller.player = engine::Ref<engine::GameObject>(&player.gameObject());
    // One plant for each case of the depth test with the player at y = 0: 40 goes behind, -40 in
    // front, and 0 checks that a tie counts as in front.
    const engine::Vector3 plants[3] = {{-120, 40, 0}, {120, -40, 0}, {0, 0, 0}};
    for (const engine::Vector3& at : plants) {
        // The tag, not the name, is what Contriller::Start searches for, so an untagged plant
        // would keep its initial depth.
        Square("Plant", panel->transform(), at, engine::Color::FromBytes(60, 160, 70))
            .gameObject()
            .SetTag(Contriller::kPlantTag);
    }
    return panel->transform();
}

void BuildOne() {
    auto* controller = engine::GameObject::Create("Contriller")->AddComponent<Contriller>();
    engine::Transform& field = Field(*controller);
    engine::WidgetSprite& spinner =
        Square("LoadingThing", field, {500, 250, 0}, engine::Color::FromBytes(240, 200, 60));
    spinner.gameObject().AddComponent<LoadingThing>();
}

void BuildTwo() {
    auto* controller = engine::GameObject::Create("Contriller")->AddComponent<Contriller>();
    engine::Transform& field = Field(*controller);
    engine::GameObject* lineUp = engine::GameObject::Create("QUARROBEHAVIOR", &field);
    auto* quarro = lineUp->AddComponent<QUARROBEHAVIOR>();
    // This square is visible only until QUARROBEHAVIOR::Start switches it off. It hangs under the
    // line-up object, as the monsters will.
    quarro->background = engine::Ref<engine::WidgetSprite>(
        &Square("Background", lineUp->transform(), {0, 0, 0}, engine::Color::FromBytes(30, 30, 60)));
    engine::GameObject::Create("RandomTest")->AddComponent<RandomTest>();
}

} // namespace

void TestScenes::Register() {
    engine::SceneManager::RegisterScene(kSceneOne, BuildOne);
    engine::SceneManager::RegisterScene(kSceneTwo, BuildTwo);
}

#endif
