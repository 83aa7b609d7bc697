// A sprite widget that loops through frames taken from a resource folder, a sprite list or PNG assets,
// one frame per engine frame at most, looping or playing back and forth.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>
#include <vector>

// Nothing in the game adds this component.
class AnimatorX : public engine::Behaviour<AnimatorX> {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    // Frames from this resource folder when it is not empty.
    std::string byteFolderPath;
    // Otherwise these sprites, when there are any.
    std::vector<SpriteRef> sprites;
    // Otherwise these PNG files' bytes, decoded in order.
    std::vector<std::shared_ptr<const std::string>> byteFiles;
    float delay = 0.0f;
    bool reversible = false;
    bool forward = true;
    std::vector<SpriteRef> frames;
    bool working = false;
    int frameIndex = 0;
    float timer = 0.0f;
    engine::Ref<engine::WidgetSprite> uiSprite;

    void Start() override;
    void Update() override;

private:
    void Draw();
};
