/*
 * Builds and starts a tween that fades a source through its own volume getter and setter.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

std::shared_ptr<ValueTween<float>> AudioTweens::Volume(AudioSource& source, float to, float duration) {
    auto tween =
        std::make_shared<ValueTween<float>>([&source] { return source.volume(); },
                                            [&source](const float& volume) { source.SetVolume(volume); }, to, duration);
    // The lambdas hold the source by reference, so the target is set before the tween starts.
    tween->SetTarget(source, &source.gameObject());
    return Tweens::Play(std::move(tween));
}

} // namespace engine
