/*
 * Shows the first frame in Start, then advances by one frame each time the timer reaches the time
 * per frame. The last frame keeps its full turn before the object is removed: three frames at 0.1
 * s last about 0.3 s.
 */
#include "effects/animators/SpriteAnimation.h"

#include "effects/animators/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SpriteAnimation::Start() {
    myRenderer = GetComponent<engine::SpriteRenderer>();
    if (myRenderer && !frames.empty()) {
        myRenderer->SetSprite(frames.front());
    }
}

void SpriteAnimation::Update() {
    speed = FrameStepper::CheckedSpeed("SpriteAnimation", speed);
    timer += engine::Time::deltaTime();
    if (timer < speed) {
        return;
    }
    timer -= speed;
    ++frameIndex;
    if (frameIndex < static_cast<int>(frames.size())) {
        if (myRenderer) {
            myRenderer->SetSprite(frames[static_cast<std::size_t>(frameIndex)]);
        }
    } else {
        engine::GameObject::Destroy(&gameObject());
    }
}
