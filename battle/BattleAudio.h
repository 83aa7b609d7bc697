// Sounds and music of the battle and its screens, through the one music player when it exists (screens
// opened by tests or tools may run without one).
#pragma once

#include "services/music/MusicPlayer.h"

#include <string>

namespace BattleAudio {

inline void Sound(const std::string& name, int channel) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect(name, channel);
    }
}

inline MusicPlayer* Player() {
    return MusicPlayer::instance.get();
}

} // namespace BattleAudio
