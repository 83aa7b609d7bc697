/*
 * Plays the voices of the base class on SDL_mixer channels. OnPlay only queues a voice; the next
 * OnUpdate decodes its clip if needed, picks a channel and records the pair in channels_, through
 * which later pause, resume and volume changes find it. Release undoes both steps, whichever the
 * voice had reached. When the sound device cannot be opened nothing is queued, so channels_ stays
 * empty and the other callbacks have nothing to act on.
 */
#include "engine/backend/sdl/SdlMixerAudioDevice.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

namespace engine {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// The decoded form of a clip, stored in the clip itself and freed with it. `owner` observes the
// life_ of the device that decoded it, without keeping that alive.
class SdlChunk : public DeviceClip {
public:
    SdlChunk(Mix_Chunk* chunk, std::weak_ptr<char> owner) : chunk(chunk), owner(std::move(owner)) {}
    ~SdlChunk() override { Mix_FreeChunk(chunk); }

    Mix_Chunk* chunk;
    std::weak_ptr<char> owner;
};

int MixerVolume(float volume) {
    // Rounds to SDL_mixer's scale of 0 to 128: 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] - no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[Audio] - cannot open the mixer, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    allocated_ = Mix_AllocateChannels(kFirstChannels);
    open_ = true;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Must run here, while virtual calls still reach this class and the mixer is still open.
    StopAll();
    life_.reset();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlMixerAudioDevice::ChunkOf(const AudioClip& clip) {
    auto& slot = clip.DeviceCopy();
    auto* copy = dynamic_cast<SdlChunk*>(slot.get());
    // A copy made by another device, or by one since destroyed, does not match life_ and is
    // decoded anew.
    if (copy && copy->owner.lock() == life_) {
        return copy->chunk;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 makes SDL_mixer close the stream, also when decoding fails.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        Log::Error("[Audio] - cannot decode clip '" + clip.name() + "': " + Mix_GetError());
        return nullptr;
    }
    slot = std::make_unique<SdlChunk>(chunk, life_);
    return chunk;
}

int SdlMixerAudioDevice::FreeChannel() {
    std::set<int> taken;
    // A channel stays reserved while its voice is listed, even if its sound has run out, because
    // OnUpdate may restart it for a late loop.
    for (const auto& [id, channel] : channels_) {
        taken.insert(channel.index);
    }
    for (int i = 0; i < allocated_; ++i) {
        if (!taken.count(i) && !Mix_Playing(i)) {
            return i;
        }
    }
    if (allocated_ < kMaxChannels) {
        const int first = allocated_;
        // Doubles the channels from 32 up to 256. Growing from 32 to 64 makes 32 the first new
        // index, which is free; if the mixer adds none, the result is -1.
        allocated_ = Mix_AllocateChannels(std::min(kMaxChannels, allocated_ * 2));
        return first < allocated_ ? first : -1;
    }
    return -1;
}

void SdlMixerAudioDevice::OnPlay(VoiceId id, const Voice& voice) {
    if (open_) {
        pending_.insert(id);
    }
}

void SdlMixerAudioDevice::Start(VoiceId id, const Voice& voice) {
    Mix_Chunk* chunk = ChunkOf(*voice.clip);
    const int index = chunk ? FreeChannel() : -1;
    if (index < 0) {
        if (chunk) {
            Log::Warning("[Audio] - every mixer channel is busy; '" + voice.clip->name() + "' stays silent");
        }
        return;
    }
    Mix_Volume(index, MixerVolume(voice.volume));
    if (Mix_PlayChannel(index, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Error("[Audio] - cannot play '" + voice.clip->name() + "': " + Mix_GetError());
        return;
    }
    // Pausing acts only on a channel already playing, so it has to follow Mix_PlayChannel.
    if (voice.paused) {
        Mix_Pause(index);
    }
    channels_[id] = {index, voice.loop};
}

void SdlMixerAudioDevice::Release(VoiceId id) {
    // A voice stopped before its first update is dropped here and never reaches the mixer.
    pending_.erase(id);
    auto found = channels_.find(id);
    if (found != channels_.end()) {
        Mix_HaltChannel(found->second.index);
        channels_.erase(found);
    }
}

void SdlMixerAudioDevice::OnPause(VoiceId id, const Voice& voice) {
    auto found = channels_.find(id);
    if (found != channels_.end()) {
        Mix_Pause(found->second.index);
    }
}

void SdlMixerAudioDevice::OnResume(VoiceId id, const Voice& voice) {
    auto found = channels_.find(id);
    if (found != channels_.end()) {
        Mix_Resume(found->second.index);
    }
}

void SdlMixerAudioDevice::OnVolume(VoiceId id, const Voice& voice) {
    auto found = channels_.find(id);
    if (found != channels_.end()) {
        Mix_Volume(found->second.index, MixerVolume(voice.volume));
    }
}

void SdlMixerAudioDevice::OnUpdate() {
    for (VoiceId id : pending_) {
        auto voice = Voices().find(id);
        if (voice != Voices().end()) {
            Start(id, voice->second);
        }
    }
    pending_.clear();
    // A voice whose looping was turned on after it started without loops is restarted when its channel ends.
    for (auto& [id, channel] : channels_) {
        auto voice = Voices().find(id);
        if (voice != Voices().end() && voice->second.loop && !channel.looped && !Mix_Playing(channel.index)) {
            if (Mix_Chunk* chunk = ChunkOf(*voice->second.clip)) {
                Mix_PlayChannel(channel.index, chunk, -1);
                channel.looped = true;
            }
        }
    }
}

} // namespace engine
