// The one audio object of the game: map music, special music (battles, fanfares, scenes) that interrupts
// it, and sound effects by clip name on channels 0 to 4. Made from the template "PREFABS/MusicPlayer" each
// time the title starts and kept across scenes; everyone reaches it through `instance`.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class MusicPlayer : public engine::Behaviour<MusicPlayer> {
public:
    static constexpr const char* kTemplate = "PREFABS/MusicPlayer";
    // Sources the template carries, in the order that gives their roles.
    static constexpr int kSourceCount = 7;
    static constexpr int kEffectChannels = 5;

    static engine::Ref<MusicPlayer> instance;
    // Players created in this process.
    static int generations;

    engine::Ref<engine::AudioSource> mapAudioSource;
    engine::Ref<engine::AudioSource> specialAudioSource;
    engine::Ref<engine::AudioSource> primarySoundEffectsSource;
    engine::Ref<engine::AudioSource> secondarySoundEffectsSource;
    engine::Ref<engine::AudioSource> thirdSoundEffectsSource;
    engine::Ref<engine::AudioSource> fourthSoundEffectsSource;
    engine::Ref<engine::AudioSource> fifthSoundEffectsSource;
    // The one pending switch from an intro track to its loop, shared by map and special music.
    std::shared_ptr<engine::Sequence> loopedSongSequence;
    // The map track last started, trimmed and upper-cased; empty when none.
    std::string mapBGMBeingPlayed;

    // Replaces the live player (destroying the old one) with a new one from the template.
    static void Generate();
    // Keeps the object across scene loads, makes it the live player and takes its seven sources.
    void Initialize();
    void Awake() override;

    // Plays the clip on channel 0 to 4: channels 1 and 2 cut what they played, 0, 3 and 4 overlap
    // one-shots. None when the channel is out of range or the clip is missing.
    engine::AudioSource* PlaySoundEffect(const std::string& name, int channel);

    void PlaySpecialBGM(const std::string& name);
    void StopSpecialBGM();
    void PauseSpecialBGM();
    void ResumeSpecialBGM();
    void FadeInSpecialBGM(const std::string& name, float duration);
    void FadeOutSpecialBGM(float duration);
    void ForceStopSpecialBGM();

    // Starts the map track unless it is the one already playing; "NONE" stops the map music.
    void PlayMapBGM(const std::string& name);
    void StopMapBGM();
    void PauseMapBGM();
    void ResumeMapBGM();
    void ResumeMapBGMFadeIn(float duration);
    void FadeInMapBGMNew(const std::string& name, float duration);
    void FadeInMapBGM(const std::string& name, float duration);
    void FadeOutMapBGM(float duration);

    void MusicVolumeChanged();
    // Silences everything and forgets every track, so that asking for the same map track plays it again.
    void Reset();
    // A mute switch: each source's volume above 0 becomes 0, any other 0.5.
    // Nothing in the game calls this.
    void Toggle();

private:
    // A switch from an intro to its loop: the loop's name and when it is due (game time), or, while its source
    // is paused, the seconds that were left.
    struct LoopSwitch {
        std::string loop;
        double due = 0.0;
    };

    // Takes the sources of the object in their role order, adding any the object lacks.
    void TakeSources();
    // Channels 0 to 4.
    std::array<engine::AudioSource*, kEffectChannels> EffectChannels() const;
    void CancelLoopSwitch();
    // Starts the switch from an intro track to its loop when `name` ends in "-INTRO".
    void ScheduleLoopSwitch(const std::string& name, double clipLength, bool forMap);
    void StartLoopSwitch(const std::string& loop, double seconds, bool forMap);
    // Pausing a source sets its switch aside with the time it had left; resuming starts it again from there,
    // so a paused intro resumes into its loop. Dropping forgets a switch of the source, pending or set aside.
    void SetLoopSwitchAside(bool forMap);
    void ResumeLoopSwitch(bool forMap);
    void DropLoopSwitch(bool forMap);
    // Ends the volume fades of a source, so that a fade still running cannot silence a new track.
    static void EndFades(engine::AudioSource& source);
    static std::shared_ptr<engine::AudioClip> LoadMusic(const std::string& name);

    // The pending switch (the one that loopedSongSequence fires) and whether it belongs to the map music.
    LoopSwitch pendingLoop_;
    bool loopSwitchForMap_ = false;
    std::optional<LoopSwitch> mapLoopAside_;
    std::optional<LoopSwitch> specialLoopAside_;
};
