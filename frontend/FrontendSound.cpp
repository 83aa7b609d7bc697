/*
 * Forwards a clip and channel unchanged, looking the player up at every call.
 */
#include "frontend/FrontendSound.h"

#include "services/music/MusicPlayer.h"

void FrontendSound::Play(const std::string& clip, int channel) {
    if (MusicPlayer* player = MusicPlayer::instance.get()) {
        player->PlaySoundEffect(clip, channel);
    }
}
