/*
 * Steps an index through the frame list on accumulated engine time and shows the frame on the
 * object's canvas image. Start finds the image that Draw and Update both need. Update either waits
 * out a pause or moves the index, then draws once, however many frames it stepped.
 */
#include "effects/animators/AnimatedImage.h"

#include "effects/animators/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AnimatedImage::Reset() {
    index = 0;
    timer = 0.0f;
    reversing = false;
}

void AnimatedImage::Start() {
    ImageDisplay = GetComponent<engine::Image>();
    Draw();
}

void AnimatedImage::Draw() {
    if (ImageDisplay && index >= 0 && index < static_cast<int>(frames.size())) {
        ImageDisplay->SetSprite(frames[static_cast<std::size_t>(index)]);
        ImageDisplay->SetNativeSize();
    }
}

void AnimatedImage::Update() {
    if (!ImageDisplay || frames.empty()) {
        return;
    }
    const float step = engine::Time::deltaTime();
    if (pausing) {
        // Nothing is drawn: the first frame stays on screen for the pause.
        pauseTimer += step;
        // Time beyond the pause is dropped, and the frame timer resumes at the next update with
        // what it held before.
        if (pauseTimer >= pauseDuration) {
            pausing = false;
            pauseTimer = 0.0f;
        }
        return;
    }
    speed = FrameStepper::CheckedSpeed("AnimatedImage", speed);
    const int count = static_cast<int>(frames.size());
    timer += step;
    // With a speed of 0.15 and 0.40 s on the timer, two frames pass and 0.10 s is carried over.
    while (timer >= speed) {
        timer -= speed;
        if (!reversing) {
            if (++index >= count) {
                index = 0;
                if (destroyOnEnd) {
                    engine::GameObject::Destroy(&gameObject());
                    return;
                }
                pausing = true;
                pauseTimer = 0.0f;
            }
        } else if (--index < 0) {
            // The backward direction wraps to the last frame without a pause.
            index = count - 1;
            if (destroyOnEnd) {
                engine::GameObject::Destroy(&gameObject());
                return;
            }
        }
    }
    Draw();
}
