// A logical sound channel on an object: one clip played (and paused, resumed, looped) as its main voice,
// plus any number of overlapping one-shots, all following the source's live volume.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play; what plays goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0 to 1; changes the main voice and every one-shot at once.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Also changes a main voice that is playing.
    void SetLoop(bool loop);

    // Starts the clip from its beginning, stopping what the main voice played. Ignored, with a warning,
    // while the source is disabled or its object inactive.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Pauses (and resumes) the main voice and every one-shot where they are.
    void Pause();
    void UnPause();
    // Plays `clip` once on a voice of its own, over whatever the source is playing, at volume x scale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // Some voice of the source sounds (paused voices do not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main voice's clip.
    double time() const;
    // Voices of this source that are playing or paused.
    int voiceCount() const;

    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void ForgetFinished() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

} // namespace engine
