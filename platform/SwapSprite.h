// On a key-hint glyph: shows the keyboard, PlayStation or Xbox picture of the controller in use, checked
// once a second while the desktop edition runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <memory>

class SwapSprite : public engine::Behaviour<SwapSprite> {
public:
    std::shared_ptr<engine::Sprite> xboxSprite;
    std::shared_ptr<engine::Sprite> playstationSprite;
    std::shared_ptr<engine::Sprite> keyboardSprite;
    std::shared_ptr<engine::Sprite> currentSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> imageRenderer;
    float timer = 0;

    void Start() override;
    void Update() override;
    void Refresh();
};
