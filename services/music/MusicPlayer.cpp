#include "services/music/MusicPlayer.h"

#include "engine/audio/AudioTweens.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "services/music/MusicVolumes.h"

#include <algorithm>
#include <array>
#include <cctype>

engine::Ref<MusicPlayer> MusicPlayer::instance;
int MusicPlayer::generations = 0;

namespace {

constexpr const char* kMusicFolder = "Velk/PROJECT/resources/audio/bgm/";
constexpr const char* kEffectsFolder = "Velk/PROJECT/resources/audio/sfx/";
constexpr const char* kIntroSuffix = "-INTRO";
constexpr const char* kFadeOutSpecial = "FADE_OUT_SPECIAL_BGM";
constexpr const char* kFadeInSpecial = "FADE_IN_SPECIAL_BGM";
constexpr const char* kFadeInMap = "FADE_IN_MAP_BGM";

// Track names compare trimmed and upper-cased.
std::string Normalized(const std::string& name) {
    return engine::Utf8::Trim(engine::Utf8::ToUpper(name));
}

// Upper-cased byte by byte, so that positions found in it are positions in `name`.
std::string AsciiUpper(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

} // namespace

void MusicPlayer::Generate() {
    if (MusicPlayer* old = instance.get()) {
        engine::GameObject::Destroy(&old->gameObject());
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(kTemplate, nullptr, engine::Vector3::Zero(), engine::Vector3::One());
    MusicPlayer* player = object ? object->GetComponent<MusicPlayer>() : nullptr;
    if (!player) {
        engine::Log::Error(std::string("[MusicPlayer] - the template ") + kTemplate + " has no music player");
        return;
    }
    player->Initialize();
    instance = player;
    ++generations;
    object->SetName("MusicPlayer " + std::to_string(generations));
}

void MusicPlayer::Initialize() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    instance = this;
    TakeSources();
}

void MusicPlayer::Awake() {
    TakeSources();
}

void MusicPlayer::TakeSources() {
    std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    if (static_cast<int>(sources.size()) < kSourceCount) {
        engine::Log::Error("[MusicPlayer] - the player has " + std::to_string(sources.size()) +
                           " audio sources; adding the missing ones");
        while (static_cast<int>(sources.size()) < kSourceCount) {
            sources.push_back(gameObject().AddComponent<engine::AudioSource>());
        }
    }
    specialAudioSource = sources[0];
    mapAudioSource = sources[1];
    primarySoundEffectsSource = sources[2];
    secondarySoundEffectsSource = sources[3];
    thirdSoundEffectsSource = sources[4];
    fourthSoundEffectsSource = sources[5];
    fifthSoundEffectsSource = sources[6];
}

std::array<engine::AudioSource*, MusicPlayer::kEffectChannels> MusicPlayer::EffectChannels() const {
    return {primarySoundEffectsSource.get(), secondarySoundEffectsSource.get(), thirdSoundEffectsSource.get(),
            fourthSoundEffectsSource.get(), fifthSoundEffectsSource.get()};
}

std::shared_ptr<engine::AudioClip> MusicPlayer::LoadMusic(const std::string& name) {
    auto clip = engine::AudioClip::Load(kMusicFolder + name);
    if (!clip) {
        engine::Log::Warning("[MusicPlayer] - no music clip '" + name + "'");
    }
    return clip;
}

engine::AudioSource* MusicPlayer::PlaySoundEffect(const std::string& name, int channel) {
    if (channel < 0 || channel >= kEffectChannels) {
        return nullptr;
    }
    auto clip = engine::AudioClip::Load(kEffectsFolder + name);
    if (!clip) {
        engine::Log::Warning("[MusicPlayer] - no sound effect '" + name + "'");
        return nullptr;
    }
    engine::AudioSource* source = EffectChannels()[channel];
    source->SetClip(clip);
    source->SetVolume(MusicVolumes::Effects());
    // Channels 1 and 2 cut what they were playing; the others let one-shots overlap.
    if (channel == 1 || channel == 2) {
        source->Play();
    } else {
        source->PlayOneShot(clip);
    }
    source->SetLoop(false);
    return source;
}

void MusicPlayer::CancelLoopSwitch() {
    if (loopedSongSequence) {
        loopedSongSequence->Kill();
        loopedSongSequence = nullptr;
    }
}

void MusicPlayer::ScheduleLoopSwitch(const std::string& name, double clipLength, bool forMap) {
    const std::string upper = AsciiUpper(name);
    if (!upper.ends_with(kIntroSuffix)) {
        return;
    }
    std::string loop = name;
    loop.erase(upper.find(kIntroSuffix), std::string(kIntroSuffix).size());
    const engine::Ref<MusicPlayer> self(this);
    loopedSongSequence = engine::Tweens::NewSequence();
    loopedSongSequence->SetTarget(*this, &gameObject());
    loopedSongSequence->InsertCallback(static_cast<float>(clipLength), [self, loop, forMap] {
        if (MusicPlayer* player = self.get()) {
            if (forMap) {
                player->PlayMapBGM(loop);
            } else {
                player->PlaySpecialBGM(loop);
            }
        }
    });
    loopSwitchForMap_ = forMap;
}

void MusicPlayer::PlaySpecialBGM(const std::string& name) {
    CancelLoopSwitch();
    if (Normalized(name) == "NONE") {
        specialAudioSource->Stop();
        return;
    }
    auto clip = LoadMusic(name);
    if (!clip) {
        return;
    }
    // A running fade-out must not silence the new track.
    engine::Tweens::Kill(kFadeOutSpecial);
    specialAudioSource->SetClip(clip);
    specialAudioSource->Play();
    specialAudioSource->SetVolume(MusicVolumes::Music());
    specialAudioSource->SetLoop(true);
    ScheduleLoopSwitch(name, clip->length(), false);
}

void MusicPlayer::StopSpecialBGM() {
    // Stopping a source also drops its pending switch to a loop, which would otherwise start it again.
    if (loopedSongSequence && !loopSwitchForMap_) {
        CancelLoopSwitch();
    }
    specialAudioSource->Stop();
}

void MusicPlayer::PauseSpecialBGM() {
    specialAudioSource->Pause();
}

void MusicPlayer::ResumeSpecialBGM() {
    specialAudioSource->UnPause();
}

void MusicPlayer::FadeInSpecialBGM(const std::string& name, float duration) {
    PlaySpecialBGM(name);
    specialAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*specialAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInSpecial);
}

void MusicPlayer::FadeOutSpecialBGM(float duration) {
    engine::AudioTweens::Volume(*specialAudioSource, 0.0f, duration)->SetId(kFadeOutSpecial);
}

void MusicPlayer::ForceStopSpecialBGM() {
    StopSpecialBGM();
    engine::Tweens::Kill(kFadeOutSpecial);
}

void MusicPlayer::PlayMapBGM(const std::string& name) {
    CancelLoopSwitch();
    const std::string track = Normalized(name);
    if (track == "NONE") {
        StopMapBGM();
        return;
    }
    auto clip = LoadMusic(name);
    if (!clip || mapBGMBeingPlayed == track) {
        return;
    }
    mapBGMBeingPlayed = track;
    mapAudioSource->SetClip(clip);
    mapAudioSource->Play();
    mapAudioSource->SetVolume(MusicVolumes::Music());
    mapAudioSource->SetLoop(true);
    ScheduleLoopSwitch(name, clip->length(), true);
}

void MusicPlayer::StopMapBGM() {
    if (loopedSongSequence && loopSwitchForMap_) {
        CancelLoopSwitch();
    }
    mapAudioSource->Stop();
    mapBGMBeingPlayed.clear();
}

void MusicPlayer::PauseMapBGM() {
    mapAudioSource->Pause();
}

void MusicPlayer::ResumeMapBGM() {
    mapAudioSource->UnPause();
}

void MusicPlayer::ResumeMapBGMFadeIn(float duration) {
    mapAudioSource->UnPause();
    mapAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration);
}

void MusicPlayer::FadeInMapBGMNew(const std::string& name, float duration) {
    PlayMapBGM(name);
    mapAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInMap);
}

void MusicPlayer::FadeInMapBGM(const std::string& name, float duration) {
    PlayMapBGM(name);
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInMap);
}

void MusicPlayer::FadeOutMapBGM(float duration) {
    // No id: none of the special-music operations may cancel this fade.
    engine::AudioTweens::Volume(*mapAudioSource, 0.0f, duration);
    mapBGMBeingPlayed.clear();
}

void MusicPlayer::MusicVolumeChanged() {
    mapAudioSource->SetVolume(MusicVolumes::Music());
}

void MusicPlayer::Reset() {
    CancelLoopSwitch();
    for (engine::AudioSource* music : {mapAudioSource.get(), specialAudioSource.get()}) {
        music->Stop();
        music->SetClip(nullptr);
        music->SetVolume(MusicVolumes::Music());
    }
    for (engine::AudioSource* effects : EffectChannels()) {
        effects->Stop();
        effects->SetClip(nullptr);
        effects->SetVolume(MusicVolumes::Effects());
    }
    // Forgetting the map track too means that the map's next request plays it again instead of being
    // taken for the track that still plays.
    mapBGMBeingPlayed.clear();
}

void MusicPlayer::Toggle() {
    const auto toggle = [](engine::AudioSource& source) { source.SetVolume(source.volume() > 0.0f ? 0.0f : 0.5f); };
    toggle(*mapAudioSource);
    toggle(*specialAudioSource);
    for (engine::AudioSource* effects : EffectChannels()) {
        toggle(*effects);
    }
}
