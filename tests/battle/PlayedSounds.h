// The sound effects a headless battle started since the last look, each with the effect channel whose clip
// it is ("none" when no channel holds it), named without the effects folder.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "services/music/MusicPlayer.h"

#include <string>
#include <vector>

struct PlayedSound {
    std::string name;
    std::string channel;
};

inline std::vector<PlayedSound> TakePlayedSounds() {
    const std::string folder = "Velk/PROJECT/resources/audio/sfx/";
    const MusicPlayer& music = *MusicPlayer::instance;
    const engine::Ref<engine::AudioSource>* channels[] = {
        &music.primarySoundEffectsSource, &music.secondarySoundEffectsSource, &music.thirdSoundEffectsSource,
        &music.fourthSoundEffectsSource, &music.fifthSoundEffectsSource};
    std::vector<PlayedSound> played;
    for (const engine::AudioCall& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
        std::string channel = "none";
        for (int c = 0; c < 5; ++c) {
            const auto& source = *channels[c];
            if (source && source->clip() && source->clip()->name() == call.clip) {
                channel = std::to_string(c);
            }
        }
        std::string name = call.clip;
        if (name.starts_with(folder)) {
            name = name.substr(folder.size());
        }
        played.push_back({name, channel});
    }
    engine::Audio::recorder().ClearCalls();
    return played;
}
