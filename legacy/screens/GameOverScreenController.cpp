/*
 * Registers a scene that fades in one picture and then waits for the pointer. Build makes the
 * camera, panel and picture and hands the picture to the controller, whose Start begins the fade
 * and whose Update watches its alpha. Register has to run before the scene can be loaded by name.
 */
#include "legacy/screens/GameOverScreenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetPanel.h"
#include "legacy/field/PrimaryPointer.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

void Build() {
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(375.0f);
    // The camera draws only the layer of the legacy widgets.
    camera->SetCullingMask(1u << LegacyWidgets::kLayer);
    camera->SetBackgroundColor(engine::Color::Black());
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    engine::GameObject* screen = engine::GameObject::Create("GameOverScreen");
    LegacyWidgets::Panel(*screen, 0);
    engine::WidgetSprite& picture = LegacyWidgets::Sprite("GameOver", screen->transform(), {0, 0, 0}, {0, 0}, 0,
                                                          LegacyWidgets::SpriteAt(GameOverScreenController::kPicture));
    // Starts fully transparent, so the tween to white in Start shows as a fade-in.
    picture.SetColor(engine::Color(1, 1, 1, 0));
    auto* controller = screen->AddComponent<GameOverScreenController>();
    controller->gameOverSprite = engine::Ref<engine::WidgetSprite>(&picture);
}

} // namespace

void GameOverScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void GameOverScreenController::Start() {
    if (gameOverSprite) {
        engine::ColorTweens::To(*gameOverSprite, engine::Color::White(), kFadeSeconds);
    }
}

void GameOverScreenController::Update() {
    if (!finishedFade) {
        // A missing picture counts as faded, so the screen cannot get stuck.
        if (!gameOverSprite || gameOverSprite->color().a >= kAcceptAlpha) {
            finishedFade = true;
        }
        // Releases are read from the next frame on, so one made during the fade is not taken.
        return;
    }
    // Without a checkpoint name the release does nothing. The checkpoint is applied before the
    // field is loaded.
    if (PrimaryPointer::Released() && !Core::mapCheckpointName.empty()) {
        Core::ApplyCheckpoint();
        engine::SceneManager::LoadScene("FieldScreen");
    }
}
