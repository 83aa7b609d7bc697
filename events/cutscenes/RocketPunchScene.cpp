#include "events/cutscenes/RocketPunchScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

std::map<std::string, std::shared_ptr<engine::Sprite>> RocketPunchScene::sprites;
engine::Ref<engine::GameObject> RocketPunchScene::lastInstance;

void RocketPunchScene::Register() {
    const auto build = [](engine::GameObject& root) { root.AddComponent<RocketPunchScene>(); };
    engine::Templates::Register(kTemplate, build);
    engine::Templates::Register(kTemplateIPad, build);
}

void RocketPunchScene::preloadSprites() {}

void RocketPunchScene::clearSprites() {
    if (lastInstance) {
        engine::GameObject::Destroy(lastInstance.get());
    }
    lastInstance = nullptr;
    sprites.clear();
}

engine::WidgetSprite* RocketPunchScene::createSprite(engine::Transform& parent, const std::string& bytesFile,
                                                     engine::Vector2 pivot) {
    return nullptr;
}

void RocketPunchScene::Start() {
    lastInstance = engine::Ref<engine::GameObject>(&gameObject());
}
