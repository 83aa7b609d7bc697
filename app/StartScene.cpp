/*
 * Builds a minimal scene: a game-state record to trigger the content load, then a camera, then a
 * sprite if its picture can be loaded.
 */
#include "app/StartScene.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

void StartScene::Build() {
    // The first record of the process fills the content tables; the front-end's first scenes will make it.
    [[maybe_unused]] const VelkSaveData first;

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The orthographic size is half the height of the view, so a screen 750 pixels high needs 375.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // One world unit per screen pixel.
    camera->SetOrthographicSize(static_cast<float>(engine::Screen::height()) / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromBytes(40, 56, 82));

    // Point filtering keeps hard pixel edges when the picture is drawn at three times its size.
    // Without the picture the scene still has its camera and background.
    std::shared_ptr<engine::Texture> picture = engine::Texture::Load(kPicture, engine::FilterMode::Point);
    if (!picture) {
        engine::Log::Warning(std::string("[StartScene] - the picture ") + kPicture +
                             " is missing; build the generated_assets target");
        return;
    }
    engine::GameObject* pictureObject = engine::GameObject::Create("Picture");
    pictureObject->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    pictureObject->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(picture, {0.5f, 0.5f}));
}
