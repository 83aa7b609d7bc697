// The rustle shown where the player steps into older grass: plays its frames once and removes itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <vector>

class GrassEffect : public engine::Behaviour<GrassEffect> {
public:
    static constexpr const char* kTemplate = "GrassEffect";

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float speed = 0.04f;
    int index = 0;
    float timer = 0.0f;
    engine::Ref<engine::WidgetSprite> renderer;

    void Start() override;
    void Step(float deltaTime);
    void Update() override;

private:
    void Show();
};
