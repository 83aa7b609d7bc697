/*
 * Plays special music, map music and sound effects on separate audio sources of one lasting game
 * object. Generate builds that object from a template, and TakeSources assigns the sources, which
 * the playing methods then use without a null check. Starting a track ends the source's fades,
 * loops the clip at the music volume and, for an opening, schedules a timed switch to its loop.
 * Both music sources share one pending switch; pausing stores its remaining time and resuming
 * schedules it again. The recorded map track name lets a repeated request leave the music running.
 */
#include "services/music/MusicPlayer.h"

#include "engine/audio/AudioTweens.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "services/music/MusicVolumes.h"

#include <algorithm>
#include <array>
#include <cctype>

engine::Ref<MusicPlayer> MusicPlayer::instance;
// Counts successful Generate calls and numbers the object names, starting with "MusicPlayer 1".
int MusicPlayer::generations = 0;

namespace {

constexpr const char* kMusicFolder = "Velk/PROJECT/resources/audio/bgm/";
constexpr const char* kEffectsFolder = "Velk/PROJECT/resources/audio/sfx/";
constexpr const char* kIntroSuffix = "-INTRO";
constexpr const char* kFadeOutSpecial = "FADE_OUT_SPECIAL_BGM";
constexpr const char* kFadeInSpecial = "FADE_IN_SPECIAL_BGM";
constexpr const char* kFadeInMap = "FADE_IN_MAP_BGM";
constexpr const char* kFadeOutMap = "FADE_OUT_MAP_BGM";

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
    // The old player is destroyed before the template is tried, so a failure below returns without
    // a replacement.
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
    // Keeps the object, and so the music, alive across scene changes.
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    instance = this;
    TakeSources();
}

void MusicPlayer::Awake() {
    // Initialize takes the sources as well. Repeating it is harmless, since sources added by the
    // first call are found by the second and not added again.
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
    // The role of a source depends only on its position among the object's components: special
    // music, map music, then the five effect channels. Reordering them in the template swaps the
    // roles.
    specialAudioSource = sources[0];
    mapAudioSource = sources[1];
    primarySoundEffectsSource = sources[2];
    secondarySoundEffectsSource = sources[3];
    thirdSoundEffectsSource = sources[4];
    fourthSoundEffectsSource = sources[5];
    fifthSoundEffectsSource = sources[6];
}

std::array<engine::AudioSource*, MusicPlayer::kEffectChannels> MusicPlayer::EffectChannels() const {
    // The position in this array is the channel number of PlaySoundEffect: 0 is the primary source
    // and 4 the fifth.
    return {primarySoundEffectsSource.get(), secondarySoundEffectsSource.get(), thirdSoundEffectsSource.get(),
            fourthSoundEffectsSource.get(), fifthSoundEffectsSource.get()};
}

std::shared_ptr<engine::AudioClip> MusicPlayer::LoadMusic(const std::string& name) {
    // The name is used as the caller spelled it; trimming and upper-casing serve only comparisons.
    auto clip = engine::AudioClip::Load(kMusicFolder + name);
    if (!clip) {
        engine::Log::Warning("[MusicPlayer] - no music clip '" + name + "'");
    }
    return clip;
}

// Returns the source it played on so that the caller can adjust it, or null for a channel out of
// range (not logged) or a missing clip (logged). In both null cases nothing that is playing
// changes.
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
    // A caller who wants a looping effect sets that on the returned source; the next effect on the
    // channel clears it again.
    source->SetLoop(false);
    return source;
}

void MusicPlayer::CancelLoopSwitch() {
    if (loopedSongSequence) {
        loopedSongSequence->Kill();
        // A non-null sequence means that a switch is pending; the set-aside and drop methods rely
        // on this.
        loopedSongSequence = nullptr;
    }
}

void MusicPlayer::ScheduleLoopSwitch(const std::string& name, double clipLength, bool forMap) {
    const std::string upper = AsciiUpper(name);
    if (!upper.ends_with(kIntroSuffix)) {
        return;
    }
    std::string loop = name;
    // "E-THEME-DENEVE-2-INTRO" becomes "E-THEME-DENEVE-2". The match ignores ASCII case, while the
    // rest of the name keeps its spelling.
    loop.erase(upper.find(kIntroSuffix), std::string(kIntroSuffix).size());
    StartLoopSwitch(loop, clipLength, forMap);
}

void MusicPlayer::StartLoopSwitch(const std::string& loop, double seconds, bool forMap) {
    // Only one switch can be pending for the whole player, so a new one replaces the other
    // source's as well.
    CancelLoopSwitch();
    // The callback may run long after this call, so it holds a reference it can test instead of a
    // bare `this`.
    const engine::Ref<MusicPlayer> self(this);
    loopedSongSequence = engine::Tweens::NewSequence();
    loopedSongSequence->SetTarget(*this, &gameObject());
    loopedSongSequence->InsertCallback(static_cast<float>(seconds), [self, loop, forMap] {
        if (MusicPlayer* player = self.get()) {
            if (forMap) {
                player->PlayMapBGM(loop);
            } else {
                player->PlaySpecialBGM(loop);
            }
        }
    });
    // The due time is absolute here: 12.5 seconds scheduled at time 100 is due at 112.5. This is
    // what lets a pause work out the time left.
    pendingLoop_ = {loop, engine::Time::timeExact() + seconds};
    loopSwitchForMap_ = forMap;
}

void MusicPlayer::SetLoopSwitchAside(bool forMap) {
    // Pausing one source must leave a switch that belongs to the other in place. For a matching
    // one, the stored `due` becomes seconds left: a switch due at 112.5 and paused at 104 keeps
    // 8.5, never less than 0.
    if (!loopedSongSequence || loopSwitchForMap_ != forMap) {
        return;
    }
    (forMap ? mapLoopAside_ : specialLoopAside_) =
        LoopSwitch{pendingLoop_.loop, std::max(0.0, pendingLoop_.due - engine::Time::timeExact())};
    CancelLoopSwitch();
}

void MusicPlayer::ResumeLoopSwitch(bool forMap) {
    std::optional<LoopSwitch>& aside = forMap ? mapLoopAside_ : specialLoopAside_;
    if (aside) {
        // Copied because `aside` refers to the slot emptied on the next line. With the slot empty,
        // a second resume schedules nothing.
        const LoopSwitch resumed = *aside;
        aside.reset();
        StartLoopSwitch(resumed.loop, resumed.due, forMap);
    }
}

// Forgets the source's switch in both places, pending or set aside, so that a later resume cannot
// bring it back.
void MusicPlayer::DropLoopSwitch(bool forMap) {
    if (loopedSongSequence && loopSwitchForMap_ == forMap) {
        CancelLoopSwitch();
    }
    (forMap ? mapLoopAside_ : specialLoopAside_).reset();
}

void MusicPlayer::EndFades(engine::AudioSource& source) {
    // Callers set or fade the volume again afterwards.
    engine::Tweens::Kill(engine::TweenId(source));
}

void MusicPlayer::PlaySpecialBGM(const std::string& name) {
    // Happens before the name is examined, so the old switch is gone even when the new clip turns
    // out to be missing and the current track plays on.
    CancelLoopSwitch();
    specialLoopAside_.reset();
    if (Normalized(name) == "NONE") {
        specialAudioSource->Stop();
        return;
    }
    auto clip = LoadMusic(name);
    if (!clip) {
        return;
    }
    // A fade still running must not silence (or dip) the new track.
    EndFades(*specialAudioSource);
    // Unlike map music, a request for the track already playing starts it from the beginning.
    specialAudioSource->SetClip(clip);
    specialAudioSource->Play();
    specialAudioSource->SetVolume(MusicVolumes::Music());
    specialAudioSource->SetLoop(true);
    ScheduleLoopSwitch(name, clip->length(), false);
}

void MusicPlayer::StopSpecialBGM() {
    // Stopping a source also drops its pending switch to a loop, which would otherwise start it again.
    DropLoopSwitch(false);
    specialAudioSource->Stop();
}

void MusicPlayer::PauseSpecialBGM() {
    // The switch runs on its own timer, not on the source's position; left pending, it would start
    // the loop during the pause.
    SetLoopSwitchAside(false);
    specialAudioSource->Pause();
}

void MusicPlayer::ResumeSpecialBGM() {
    specialAudioSource->UnPause();
    ResumeLoopSwitch(false);
}

void MusicPlayer::FadeInSpecialBGM(const std::string& name, float duration) {
    PlaySpecialBGM(name);
    // Has to follow PlaySpecialBGM, which sets the full music volume and ends earlier fades.
    specialAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*specialAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInSpecial);
}

void MusicPlayer::FadeOutSpecialBGM(float duration) {
    // A faded track stays silent: its loop must not start at full volume afterwards.
    DropLoopSwitch(false);
    EndFades(*specialAudioSource);
    // Nothing stops the source when the fade ends; it goes on playing at volume 0.
    engine::AudioTweens::Volume(*specialAudioSource, 0.0f, duration)->SetId(kFadeOutSpecial);
}

void MusicPlayer::ForceStopSpecialBGM() {
    StopSpecialBGM();
    // Without this, a fade-out in progress would go on changing the volume of the stopped source.
    engine::Tweens::Kill(kFadeOutSpecial);
}

void MusicPlayer::PlayMapBGM(const std::string& name) {
    CancelLoopSwitch();
    mapLoopAside_.reset();
    const std::string track = Normalized(name);
    if (track == "NONE") {
        StopMapBGM();
        return;
    }
    auto clip = LoadMusic(name);
    // A request for the track already playing returns here, so the music is not restarted from the
    // beginning.
    if (!clip || mapBGMBeingPlayed == track) {
        return;
    }
    // A fade still running (a fade-out before a map change) must not silence the new track.
    EndFades(*mapAudioSource);
    // Stored trimmed and upper-cased, so " x-route-1" and "X-ROUTE-1" count as the same track.
    mapBGMBeingPlayed = track;
    mapAudioSource->SetClip(clip);
    mapAudioSource->Play();
    mapAudioSource->SetVolume(MusicVolumes::Music());
    mapAudioSource->SetLoop(true);
    ScheduleLoopSwitch(name, clip->length(), true);
}

void MusicPlayer::StopMapBGM() {
    DropLoopSwitch(true);
    mapAudioSource->Stop();
    // Cleared so that a later request for the same track starts it instead of being ignored.
    mapBGMBeingPlayed.clear();
}

void MusicPlayer::PauseMapBGM() {
    SetLoopSwitchAside(true);
    mapAudioSource->Pause();
}

void MusicPlayer::ResumeMapBGM() {
    mapAudioSource->UnPause();
    ResumeLoopSwitch(true);
}

void MusicPlayer::ResumeMapBGMFadeIn(float duration) {
    ResumeMapBGM();
    // Also ends a fade-out still in progress, which would otherwise compete with the fade-in for
    // the volume.
    EndFades(*mapAudioSource);
    mapAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInMap);
}

void MusicPlayer::FadeInMapBGMNew(const std::string& name, float duration) {
    PlayMapBGM(name);
    // PlayMapBGM ends fades only when it starts a track. When it returns early for the one already
    // playing, an older fade can still be running.
    EndFades(*mapAudioSource);
    mapAudioSource->SetVolume(0.0f);
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInMap);
}

void MusicPlayer::FadeInMapBGM(const std::string& name, float duration) {
    PlayMapBGM(name);
    EndFades(*mapAudioSource);
    // Rises from the volume the source has at this point, with no reset to 0 as in
    // FadeInMapBGMNew. A track already playing at 0.2 climbs from there without a dip.
    engine::AudioTweens::Volume(*mapAudioSource, MusicVolumes::Music(), duration)->SetId(kFadeInMap);
}

void MusicPlayer::FadeOutMapBGM(float duration) {
    // A faded track stays silent: its loop must not start at full volume afterwards. No special-music
    // operation ends this fade; starting or fading in a map track does.
    DropLoopSwitch(true);
    EndFades(*mapAudioSource);
    engine::AudioTweens::Volume(*mapAudioSource, 0.0f, duration)->SetId(kFadeOutMap);
    // The source still plays while it fades, but the name is forgotten at once, so asking for the
    // same track again restarts it at full volume.
    mapBGMBeingPlayed.clear();
}

void MusicPlayer::MusicVolumeChanged() {
    // Only the map source follows at once. Special music reads the setting when a track starts or
    // fades in, and effects read it for each sound.
    mapAudioSource->SetVolume(MusicVolumes::Music());
}

void MusicPlayer::Reset() {
    // Switches go first, so that none can start a track on a source that has just been emptied.
    DropLoopSwitch(true);
    DropLoopSwitch(false);
    for (engine::AudioSource* music : {mapAudioSource.get(), specialAudioSource.get()}) {
        EndFades(*music);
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
    // Each source is judged by its own volume, and the way back is a fixed 0.5: a source at 0.8
    // goes to 0 and then to 0.5.
    const auto toggle = [](engine::AudioSource& source) { source.SetVolume(source.volume() > 0.0f ? 0.0f : 0.5f); };
    toggle(*mapAudioSource);
    toggle(*specialAudioSource);
    for (engine::AudioSource* effects : EffectChannels()) {
        toggle(*effects);
    }
}
