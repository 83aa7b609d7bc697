/*
 * Builds the music object from bare audio sources plus the player.
 */
#include "services/music/MusicPlayerTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/music/MusicPlayer.h"

void MusicPlayerTemplate::Register() {
    engine::Templates::Register(MusicPlayer::kTemplate, [](engine::GameObject& root) {
        for (int i = 0; i < MusicPlayer::kSourceCount; ++i) {
            root.AddComponent<engine::AudioSource>();
        }
        // Added last, so the seven sources are already on the object when the player takes them.
        root.AddComponent<MusicPlayer>();
    });
}
