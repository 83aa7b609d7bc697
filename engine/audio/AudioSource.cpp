/*
 * Drives one main voice and a list of one-shots on the current audio device, holding only their
 * ids. Voices can end on the device without the source being told, so ForgetFinished drops ended
 * one-shots from the list, while main_ may keep the id of a finished voice, which the device
 * ignores. The paused flag covers the whole source, main voice and one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The voice ids and the paused flag keep their defaults, so the copy and the original never steer
// the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioSource::~AudioSource() {
    // A source that holds no voice id leaves the device alone when it is destroyed.
    if (main_ != 0 || !oneShots_.empty()) {
        Stop();
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioDevice& device = Audio::device();
    device.SetVolume(main_, volume_);
    ForgetFinished();
    for (const OneShot& shot : oneShots_) {
        // The scale stays with the shot so its volume can be worked out anew: volume 0.5 and scale
        // 0.4 give 0.2.
        device.SetVolume(shot.voice, volume_ * shot.scale);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::device().SetLoop(main_, loop_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] - cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    AudioDevice& device = Audio::device();
    device.Stop(main_);
    if (paused_) {
        // A new play resumes the source: the one-shots paused with it go on.
        paused_ = false;
        ForgetFinished();
        for (const OneShot& shot : oneShots_) {
            device.Resume(shot.voice);
        }
    }
    // Without a clip the device returns 0, so main_ then names no voice.
    main_ = device.Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    AudioDevice& device = Audio::device();
    device.Stop(main_);
    main_ = 0;
    for (const OneShot& shot : oneShots_) {
        device.Stop(shot.voice);
    }
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    AudioDevice& device = Audio::device();
    device.Pause(main_);
    ForgetFinished();
    for (const OneShot& shot : oneShots_) {
        device.Pause(shot.voice);
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    AudioDevice& device = Audio::device();
    device.Resume(main_);
    ForgetFinished();
    for (const OneShot& shot : oneShots_) {
        device.Resume(shot.voice);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] - cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    ForgetFinished();
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    AudioDevice& device = Audio::device();
    const VoiceId voice = device.Play(clip, volume_ * scale, false);
    // A shot started on a paused source waits at its beginning until UnPause or Play resumes it.
    if (paused_) {
        device.Pause(voice);
    }
    oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    return !paused_ && voiceCount() > 0;
}

double AudioSource::time() const {
    return Audio::device().Position(main_);
}

int AudioSource::voiceCount() const {
    ForgetFinished();
    return static_cast<int>(oneShots_.size()) + (Audio::device().IsActive(main_) ? 1 : 0);
}

void AudioSource::OnDisable() {
    Stop();
}

// Const so that voiceCount can call it, which is why the list is mutable.
void AudioSource::ForgetFinished() const {
    const AudioDevice& device = Audio::device();
    std::erase_if(oneShots_, [&device](const OneShot& shot) { return !device.IsActive(shot.voice); });
}

} // namespace engine
