// Sound effects of the map's menus and the screens it hosts, through the one music player when it exists
// (screens opened by tests may run without one).
#pragma once

#include "services/music/MusicPlayer.h"

#include <string>

namespace MenuSounds {

inline void Play(const std::string& name, int channel) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect(name, channel);
    }
}

} // namespace MenuSounds
