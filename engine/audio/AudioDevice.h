// Plays clips on voices. The base keeps every voice's position by the time it is given each frame (so a
// paused voice resumes where it stopped and a non-looping one ends after its length); implementations
// follow the voices on a sound device or record what was asked of them.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

using VoiceId = std::uint64_t; // 0 is no voice

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` from its beginning on a new voice; 0 without a clip.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    // Volumes are clamped to 0 to 1.
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);

    // Playing or paused, not yet finished or stopped.
    bool IsActive(VoiceId voice) const { return voices_.count(voice) != 0; }
    // Seconds into the clip; 0 for a voice that is not active.
    double Position(VoiceId voice) const;
    int ActiveVoices() const { return static_cast<int>(voices_.size()); }
    // Stops every voice.
    void StopAll();

    // Advances every playing voice by `seconds` of real time; a non-looping voice ends at its clip's length.
    void Update(double seconds);
    // The sum of the Update steps so far.
    double Clock() const { return clock_; }

protected:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        double position = 0.0;
    };

    // Hooks, called after the voice's state has changed (OnStop and OnFinish just before it is forgotten).
    virtual void OnPlay(VoiceId id, const Voice& voice) {}
    virtual void OnStop(VoiceId id, const Voice& voice) {}
    virtual void OnPause(VoiceId id, const Voice& voice) {}
    virtual void OnResume(VoiceId id, const Voice& voice) {}
    virtual void OnVolume(VoiceId id, const Voice& voice) {}
    virtual void OnLoop(VoiceId id, const Voice& voice) {}
    virtual void OnFinish(VoiceId id, const Voice& voice) {}
    // After every Update, for work a device does once per frame.
    virtual void OnUpdate() {}

    const std::map<VoiceId, Voice>& Voices() const { return voices_; }

private:
    std::map<VoiceId, Voice> voices_;
    // Shared by every device, so a source's voice id from a device no longer in use matches nothing.
    static inline VoiceId nextVoice_ = 1;
    double clock_ = 0.0;
};

} // namespace engine
