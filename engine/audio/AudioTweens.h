// Volume tweens of audio sources (fades). Each targets the source, so it stops once the source is gone,
// and killing by the source or its object stops it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class AudioTweens {
public:
    static std::shared_ptr<ValueTween<float>> Volume(AudioSource& source, float to, float duration);
};

} // namespace engine
