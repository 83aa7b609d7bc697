// A canvas image that loops through its frames, pausing on the first frame after each cycle, or
// removes its object after one cycle. Its frames and timings come from its template.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

// Nothing in the game adds this component.
class AnimatedImage : public engine::Behaviour<AnimatedImage> {
public:
    engine::Ref<engine::Image> ImageDisplay;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float speed = 0.15f;
    // Not used.
    bool reversible = false;
    bool destroyOnEnd = false;
    float pauseDuration = 0.45f;
    bool reversing = false;
    int index = 0;
    float timer = 0.0f;
    float pauseTimer = 0.0f;
    bool pausing = false;

    // Back to the first frame, forwards.
    void Reset();

    void Start() override;
    void Update() override;

private:
    void Draw();
};
