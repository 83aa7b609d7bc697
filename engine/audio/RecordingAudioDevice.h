// The headless audio device: plays nothing, tracks positions by time and records every call, so tests can
// assert what was played, when, at which volume and from which position.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

enum class AudioCallKind { Play, Stop, Pause, Resume, Volume, Loop, Finish };

struct AudioCall {
    AudioCallKind kind;
    VoiceId voice;
    std::string clip;
    float volume;
    bool loop;
    double position; // the voice's position in its clip when the call was made
    double time;     // the device's clock when the call was made
};

class RecordingAudioDevice : public AudioDevice {
public:
    const std::vector<AudioCall>& Calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    void ClearCalls() { calls_.clear(); }

protected:
    void OnPlay(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Play, id, voice); }
    void OnStop(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Stop, id, voice); }
    void OnPause(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Pause, id, voice); }
    void OnResume(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Resume, id, voice); }
    void OnVolume(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Volume, id, voice); }
    void OnLoop(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Loop, id, voice); }
    void OnFinish(VoiceId id, const Voice& voice) override { Record(AudioCallKind::Finish, id, voice); }

private:
    void Record(AudioCallKind kind, VoiceId id, const Voice& voice);

    std::vector<AudioCall> calls_;
};

} // namespace engine
