/*
 * Assembles the game-over screen and wires it to its controller. The controller is added to the
 * canvas before the widgets, because the two buttons need it as the target of their clicks; its
 * references are filled in as each widget is made.
 */
#include "battle/VelkGameOverScene.h"

#include "battle/VelkGameOver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "services/text/GameStrings.h"

namespace {
using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Panel;

// Makes a button from a coloured panel and a label of the same size. The click calls the given
// member function on the controller, so the controller has to exist first.
engine::Button& Choice(const std::string& name, engine::Transform& parent, Vector2 position, const std::string& caption,
                       VelkGameOver& scene, void (VelkGameOver::*action)()) {
    engine::Image& face = Panel(name, parent, position, {380, 96}, Color::FromBytes(60, 40, 90));
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->onClick().AddListener(scene, action);
    Label("Label", face.transform(), {}, {380, 96}, caption, 30);
    return *button;
}
} // namespace

void VelkGameOverScene::Build(bool tablet) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(Color::Black());

    engine::Canvas& canvas = engine::Canvas::Create("GameOverCanvas");
    auto* scene = canvas.gameObject().AddComponent<VelkGameOver>();
    // Tablets differ in height alone, 1000 instead of 750; background and cover both take this
    // size.
    const Vector2 screen{1334, tablet ? 1000.0f : 750.0f};
    engine::Transform& back =
        Panel("Background", canvas.transform(), {}, screen, Color::FromBytes(18, 10, 30)).transform();

    scene->playerDisplay = Ref<engine::Image>(&Panel("PlayerDisplay", back, {0, 60}, {64, 64}, Color::White()));
    scene->starsDisplay = Ref<engine::Image>(&Panel("StarsDisplay", back, {0, 150}, {64, 64}, Color::White()));
    scene->checkpointButton =
        Ref<engine::Button>(&Choice("CheckpointButton", back, {-220, -200}, GameStrings::Get("ui/gameover", 1), *scene,
                                    &VelkGameOver::LoadCheckpoint));
    scene->loadButton = Ref<engine::Button>(
        &Choice("LoadButton", back, {220, -200}, GameStrings::Get("ui/gameover", 2), *scene, &VelkGameOver::LoadGame));
    engine::Text& message = Label("Message", back, {0, -300}, {1100, 60}, GameStrings::Get("ui/gameover", 3), 26,
                                  Color::FromBytes(255, 120, 120));
    // The text is set now and stays hidden until LoadGame finds a save it cannot read.
    message.gameObject().SetActive(false);
    scene->messageLabel = Ref<engine::Text>(&message);
    // Created last and opaque black, so the scene begins covered and the controller can fade it
    // out.
    scene->solidDisplay = Ref<engine::Image>(&Panel("SolidDisplay", back, {}, screen, Color::Black()));
    // The cover stays in place after its fade, so it must let clicks through to the buttons;
    // lockedScene does the blocking while it is dark.
    scene->solidDisplay->SetRaycastTarget(false);
}
