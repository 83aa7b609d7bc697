// The narration's voice lines that the audio device was asked to play, by number, in order.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <string>
#include <vector>

inline std::vector<int> NarrationVoicesPlayed() {
    std::vector<int> voices;
    const std::string marker = "Narration_";
    for (const auto& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
        if (const std::size_t at = call.clip.rfind(marker); at != std::string::npos) {
            voices.push_back(std::stoi(call.clip.substr(at + marker.size())));
        }
    }
    return voices;
}
