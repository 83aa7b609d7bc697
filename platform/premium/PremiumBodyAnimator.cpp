/*
 * Steps a frame index by elapsed time, turns it round at both ends of the list and puts that frame
 * on the object's image.
 */
#include "platform/premium/PremiumBodyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void PremiumBodyAnimator::Start() {
    Draw();
}

void PremiumBodyAnimator::Update() {
    const int count = frames ? static_cast<int>(frames->size()) : 0;
    if (count < 2) {
        return;
    }
    timer_ += engine::Time::deltaTime();
    while (timer_ >= kFrameSeconds) {
        timer_ -= kFrameSeconds;
        // End frames are not shown twice in a turn: three frames run 0, 1, 2, 1, 0, 1.
        if (index + (reversing_ ? -1 : 1) < 0 || index + (reversing_ ? -1 : 1) >= count) {
            reversing_ = !reversing_;
        }
        index += reversing_ ? -1 : 1;
    }
    Draw();
}

void PremiumBodyAnimator::Draw() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image || !frames || frames->empty()) {
        return;
    }
    image->SetSprite((*frames)[static_cast<std::size_t>(index) % frames->size()]);
    image->SetNativeSize();
}
