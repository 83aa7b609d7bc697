/*
 * Keeps voices in a map by id and moves their positions on by the time handed to Update. Calls
 * with an id that is not in the map have no effect, so callers may keep the ids of voices that
 * have ended. A voice leaves the map through Stop, or in Update once a non-looping clip has run
 * out.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
float Clamp01(float value) {
    // std::clamp would pass NaN through, so non-finite values are caught first; infinity therefore
    // gives 0, not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}
} // namespace

VoiceId AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) {
        return 0;
    }
    const VoiceId id = nextVoice_++;
    Voice& voice = voices_[id];
    voice.clip = clip;
    voice.volume = Clamp01(volume);
    voice.loop = loop;
    OnPlay(id, voice);
    return id;
}

void AudioDevice::Stop(VoiceId id) {
    auto found = voices_.find(id);
    if (found != voices_.end()) {
        // The hook gets a reference into the map, so it must run before the erase.
        OnStop(id, found->second);
        voices_.erase(found);
    }
}

void AudioDevice::Pause(VoiceId id) {
    auto found = voices_.find(id);
    if (found != voices_.end() && !found->second.paused) {
        found->second.paused = true;
        OnPause(id, found->second);
    }
}

void AudioDevice::Resume(VoiceId id) {
    auto found = voices_.find(id);
    if (found != voices_.end() && found->second.paused) {
        found->second.paused = false;
        OnResume(id, found->second);
    }
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    auto found = voices_.find(id);
    if (found != voices_.end()) {
        found->second.volume = Clamp01(volume);
        OnVolume(id, found->second);
    }
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
    auto found = voices_.find(id);
    if (found != voices_.end() && found->second.loop != loop) {
        found->second.loop = loop;
        OnLoop(id, found->second);
    }
}

double AudioDevice::Position(VoiceId id) const {
    auto found = voices_.find(id);
    return found == voices_.end() ? 0.0 : found->second.position;
}

void AudioDevice::StopAll() {
    // Stop erases from the map, which would break a loop running over it, so the ids are copied
    // first.
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_) {
        ids.push_back(id);
    }
    for (VoiceId id : ids) {
        Stop(id);
    }
}

void AudioDevice::Update(double seconds) {
    if (seconds > 0.0) {
        clock_ += seconds;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.paused && seconds > 0.0) {
            voice.position += seconds;
            const double length = voice.clip->length();
            if (voice.position >= length) {
                if (!voice.loop) {
                    OnFinish(it->first, voice);
                    it = voices_.erase(it);
                    // erase already gave the next voice; going on to ++it would skip one.
                    continue;
                }
                // Carries the overshoot into the next round: with a length of 2.0, a position of
                // 2.25 becomes 0.25.
                voice.position = std::fmod(voice.position, length);
            }
        }
        ++it;
    }
    OnUpdate();
}

} // namespace engine
