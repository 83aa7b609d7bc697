/*
 * Logs each hook call with the voice's state and the device clock at that moment.
 */
#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

std::vector<AudioCall> RecordingAudioDevice::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind) {
            out.push_back(call);
        }
    }
    return out;
}

void RecordingAudioDevice::Record(AudioCallKind kind, VoiceId id, const Voice& voice) {
    // A long headless run keeps only its recent calls.
    constexpr std::size_t kMaxCalls = 100000;
    if (calls_.size() >= kMaxCalls) {
        // Dropping the oldest 50000 calls at once makes the costly shift of the vector rare
        // instead of repeating it on every call.
        calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    }
    calls_.push_back({kind, id, voice.clip->name(), voice.volume, voice.loop, voice.position, Clock()});
}

} // namespace engine
