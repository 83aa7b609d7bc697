// The audio device on SDL_mixer: every voice gets a mixer channel of its own, so the one-shots of a source
// overlap. The base's timeline decides when a voice ends; the mixer follows it.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <set>

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioDevice : public AudioDevice {
public:
    // Opens the sound device; when that fails the device stays silent (positions are still kept).
    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;
    bool IsOpen() const { return open_; }

protected:
    void OnPlay(VoiceId id, const Voice& voice) override;
    void OnStop(VoiceId id, const Voice& voice) override { Release(id); }
    void OnFinish(VoiceId id, const Voice& voice) override { Release(id); }
    void OnPause(VoiceId id, const Voice& voice) override;
    void OnResume(VoiceId id, const Voice& voice) override;
    void OnVolume(VoiceId id, const Voice& voice) override;
    void OnUpdate() override;

private:
    struct Channel {
        int index;
        bool looped; // started with endless loops
    };
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int FreeChannel();
    void Start(VoiceId id, const Voice& voice);
    void Release(VoiceId id);

    bool open_ = false;
    int allocated_ = 0;
    // Voices start at the next frame step, once their loop, volume and pause settings of this frame are known.
    std::set<VoiceId> pending_;
    std::map<VoiceId, Channel> channels_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace engine
